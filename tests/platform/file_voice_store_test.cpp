// A parent's recordings on the desktop: WAV files under the folder "voice",
// at the packaged names, written whole, found again by a new run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/file_voice_store.hpp"
#include "platform/engine.hpp"
#include "support/test_backend.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

// The store sits one level below root, so anything written just outside its folder still lands
// under root, where filesUnder(root) can list it and the destructor removes it.
class VoiceFolder : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's files. root
    // must be declared before store, whose initializer uses it.
    fs::path root = fs::path(::testing::TempDir()) / ("chitayka-voice-" + std::to_string(::getpid()));
    FileVoiceStore store{(root / "voice").string()};
    ~VoiceFolder() override { fs::remove_all(root); }

    // Gives paths relative to the folder with forward slashes, so they compare directly with
    // recording names.
    std::vector<std::string> filesUnder(const fs::path& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
        return files;
    }
};

TEST_F(VoiceFolder, KeepsEachRecordingAtItsPackagedNameAndNothingElse)
{
    const std::string name = "Sounds/LetterSounds/alphabet/б";
    ASSERT_TRUE(store.write(name, "RIFF one"));
    ASSERT_TRUE(store.write(name, "RIFF two"));
    EXPECT_EQ(filesUnder(root / "voice"), std::vector<std::string>{name + ".wav"}) << "no temporary file left";
    EXPECT_EQ(store.read(name), "RIFF two");
    // A second store on the same folder can know the name only from the disk, and must give it
    // back without ".wav".
    EXPECT_EQ(FileVoiceStore(store.folder()).names(), std::vector<std::string>{name});

    // Each name is refused: some lie outside the letter sounds, "Sounds/LetterSounds/../../x"
    // starts well but climbs back out to "x", and the last has no file name.
    for (const char* outside : {"settings", "../settings", "Sounds/Effects/click", "Sounds/LetterSounds/../../x",
                                "Sounds/LetterSounds/"})
        EXPECT_FALSE(store.write(outside, "RIFF")) << outside;
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{"voice/" + name + ".wav"});

    EXPECT_TRUE(store.remove(name));
    EXPECT_FALSE(store.read(name));
    EXPECT_TRUE(store.names().empty());
}

// Kept on one run, heard on the next, as a parent's recording is after the tablet restarts.
TEST_F(VoiceFolder, ARecordingKeptIsHeardAfterARelaunch)
{
    testing::TestBackend backend;
    MemorySettingsStore settings;
    const std::string name = "Sounds/LetterSounds/ConsonantVowelRus/0_а";
    std::vector<float> take(4410, 0.25f);
    {
        // The inner scope destroys this engine before the next is made, so the clip heard later
        // has to come from the file.
        Engine engine(backend, settings, 1);
        engine.useVoiceStore(store);
        ASSERT_TRUE(engine.parentVoice().keep(name, take));
    }
    Engine engine(backend, settings, 1);
    FileVoiceStore again(store.folder());
    engine.useVoiceStore(again);
    SoundClip heard = engine.resources().sound(name);
    ASSERT_TRUE(heard);
    // The prefix tells the parent's clip from the packaged one; with the parent's voice off, the
    // same lookup gives the plain name.
    EXPECT_EQ(heard->name, std::string(ParentVoice::kClipPrefix) + name);
    ASSERT_EQ(heard->samples.size(), take.size());
    EXPECT_NEAR(heard->samples[100], 0.25f, 1e-4);
    engine.parentVoice().setOn(false);
    EXPECT_EQ(engine.resources().sound(name)->name, name);
}

TEST(VoiceFolderPlace, StandsBesideTheSettingsFile)
{
    EXPECT_EQ(voiceFolderBeside("/home/a/.local/share/chitayka/settings.json"), "/home/a/.local/share/chitayka/voice");
}

}  // namespace
}  // namespace chitayka
