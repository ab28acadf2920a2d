#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/syllables/syllable_tables.hpp"
#include "letters_fixture.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/sound_manager.hpp"

namespace chitayka {
namespace {

namespace sounds = letter_sounds;

enum class Lookup { SingleLetter, BoardLetter, Syllable };

struct LookupCase {
    Lookup lookup;
    std::string letter;  // the letter; for a syllable, the vowel's sound name as the player passes it
    int mode = 0;        // syllables only
    int consonantNumber = 0;
    std::string consonant;  // syllables only: the consonant argument as the player passes it
    std::vector<std::string> expected;
};

std::vector<std::string> namesFor(const LookupCase& c)
{
    switch (c.lookup) {
    case Lookup::SingleLetter: return {sounds::singleLetterName(c.letter)};
    case Lookup::BoardLetter: return {sounds::boardLetterName(c.letter)};
    case Lookup::Syllable: return sounds::syllableParts(c.mode, c.consonantNumber, c.letter, c.consonant);
    }
    return {};
}

const std::string kLetters = "Sounds/LetterSounds/alphabet/";
const std::string kPairs = "Sounds/LetterSounds/ConsonantVowelRus/";

// The three lookups side by side: the same letter is not always the same recording.
TEST(LetterSoundLookups, EachCallerGetsTheRecordingItsTableNames)
{
    using L = Lookup;
    const LookupCase cases[] = {
        // Typed or dragged: upper-case vowels from their own folder, ё and й written doubled.
        {L::SingleLetter, "Б", 0, 0, "", {kLetters + "б"}},
        {L::SingleLetter, "б", 0, 0, "", {kLetters + "б"}},
        {L::SingleLetter, "А", 0, 0, "", {kLetters + "vowels/а"}},
        {L::SingleLetter, "а", 0, 0, "", {kLetters + "а"}},
        {L::SingleLetter, "Ё", 0, 0, "", {kLetters + "vowels/ее"}},
        {L::SingleLetter, "ё", 0, 0, "", {kLetters + "ее"}},
        {L::SingleLetter, "Й", 0, 0, "", {kLetters + "ии"}},
        {L::SingleLetter, "й", 0, 0, "", {kLetters + "ии"}},
        // The board: the letter as it is, Й too.
        {L::BoardLetter, "Б", 0, 0, "", {kLetters + "б"}},
        {L::BoardLetter, "Й", 0, 0, "", {kLetters + "й"}},
        {L::BoardLetter, "Щ", 0, 0, "", {kLetters + "щ"}},
        // Consonant–vowel: one recording, numbered with Й counted.
        {L::Syllable, "а", 2, 0, "Б", {kPairs + "0_а"}},
        {L::Syllable, "о", 2, 6, "ии", {kPairs + "6_о"}},
        {L::Syllable, "а", 2, 7, "К", {kPairs + "7_а"}},
        {L::Syllable, "ее", 2, 20, "Щ", {kPairs + "20_ее"}},
        // Vowel–consonant: the vowel, then the consonant; Й has recordings of its own.
        {L::Syllable, "а", 1, 0, "Б", {kLetters + "а", kLetters + "б"}},
        {L::Syllable, "ее", 1, 20, "Щ", {kLetters + "ее", kLetters + "щ"}},
        {L::Syllable, "а", 1, 6, "ии", {kLetters + "6/6_а"}},
        {L::Syllable, "ее", 1, 6, "ии", {kLetters + "6/6_ее"}},
        // Any other mode has no syllable.
        {L::Syllable, "а", 0, 0, "Б", {}},
        {L::Syllable, "а", 3, 0, "Б", {}},
    };
    HeadlessBackend data(CHITAYKA_DATA_DIR);
    for (const LookupCase& c : cases) {
        SCOPED_TRACE("lookup " + std::to_string(static_cast<int>(c.lookup)) + " of \"" + c.letter + "\", mode " +
                     std::to_string(c.mode) + ", consonant \"" + c.consonant + "\"");
        EXPECT_EQ(namesFor(c), c.expected);
        for (const std::string& name : c.expected) EXPECT_TRUE(data.hasPackagedFile(name + ".wav")) << name;
    }
}

// Whatever the player can show, in either mode, is heard from a packaged recording.
TEST(LetterSoundLookups, EverySyllableOfThePlayerHasItsRecordings)
{
    HeadlessBackend data(CHITAYKA_DATA_DIR);
    for (int mode : {sounds::kVowelConsonantMode, sounds::kConsonantVowelMode})
        for (size_t number = 0; number < Constants::consonants.size(); ++number) {
            const std::string& consonant = Constants::consonants[number];
            for (const std::string& vowel : syllables::vowelsFor(mode, consonant)) {
                std::vector<std::string> parts =
                    sounds::syllableParts(mode, static_cast<int>(number), sounds::vowelSoundName(vowel),
                                          sounds::syllableConsonant(consonant));
                EXPECT_FALSE(parts.empty());
                for (const std::string& part : parts)
                    EXPECT_TRUE(data.hasPackagedFile(part + ".wav")) << consonant << vowel << " in mode " << mode
                                                                     << ": " << part;
            }
        }
}

// The play step, on the managers of a running screen.
class LetterSoundPlays : public testing::LettersScreen {
protected:
    SoundManager& manager() const { return *SoundManager::instance; }
};

TEST_F(LetterSoundPlays, AVowelConsonantSyllableIsTheVowelFollowedAtOnceByTheConsonant)
{
    size_t from = heardSoFar();
    sounds::playSyllable(manager(), sounds::kVowelConsonantMode, 0, "у", "Б");
    ASSERT_EQ(heardSince(from), std::vector<std::string>{"Combine"});

    std::vector<float> expected = packaged(kLetters + "у")->samples;
    SoundClip consonant = packaged(kLetters + "б");
    expected.insert(expected.end(), consonant->samples.begin(), consonant->samples.end());
    EXPECT_EQ(backend.heardWhole().back().clip->samples, expected);
}

TEST_F(LetterSoundPlays, AMissingPartOfAJoinedSyllableIsSkipped)
{
    size_t from = heardSoFar();
    sounds::playSyllable(manager(), sounds::kVowelConsonantMode, 0, "у", "?");
    ASSERT_EQ(heardSince(from), std::vector<std::string>{"Combine"});
    EXPECT_EQ(backend.heardWhole().back().clip->samples, packaged(kLetters + "у")->samples);

    from = heardSoFar();
    sounds::playSyllable(manager(), sounds::kVowelConsonantMode, 0, "?", "?");
    EXPECT_TRUE(heardSince(from).empty());
}

TEST_F(LetterSoundPlays, AnUpperCaseVowelIsLoggedAsAVowel)
{
    size_t from = heardSoFar();
    sounds::playSingleLetter(manager(), "Ё");
    sounds::playSingleLetter(manager(), "ё");
    EXPECT_EQ(heardSince(from), (std::vector<std::string>{kLetters + "vowels/ее", kLetters + "ее"}));
    EXPECT_EQ(std::count(backend.logs().begin(), backend.logs().end(), "гласная"), 1);
}

// Only the letter-sound switch silences spoken letters, and it silences nothing else.
TEST_F(LetterSoundPlays, WithLetterSoundsOffNoLookupIsHeardButClicksAre)
{
    manager().isLetterSoundsOn = false;
    size_t from = heardSoFar();
    sounds::playSingleLetter(manager(), "Б");
    sounds::playBoardLetter(manager(), "Б");
    sounds::playSyllable(manager(), sounds::kConsonantVowelMode, 0, "а", "Б");
    sounds::playSyllable(manager(), sounds::kVowelConsonantMode, 0, "а", "Б");
    manager().playButtonClick();
    EXPECT_EQ(heardSince(from), std::vector<std::string>{"Sounds/Effects/click"});
}

}  // namespace
}  // namespace chitayka
