// The browser's backend, with the page stood in for: its recordings come late, its
// storage may refuse, its links pass the allow-list, and its labels are laid out by
// the page's own font.
#include "platform/web/web_backend.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine.hpp"
#include "platform/scenery_layer.hpp"
#include "platform/services/audio.hpp"
#include "platform/services/resources.hpp"
#include "platform/web/web_settings_store.hpp"
#include "platform/web/web_voice_store.hpp"
#include "support/page_stand_in.hpp"

namespace chitayka {
namespace {

using testing::PageStandIn;

class WebBackendTest : public ::testing::Test {
protected:
    WebBackendTest()
    {
        page().reset();
        backend.addFile("Sounds/Effects/click.mp3", std::nullopt);
        backend.addFile("layouts/Menu.json", std::string("{}"));
    }
    static PageStandIn& page() { return PageStandIn::get(); }

    WebBackend backend;
    Resources resources{backend};
    double engineClock = 0;
};

TEST_F(WebBackendTest, ARecordingAskedForBeforeItIsDecodedPlaysOnceItHasCome)
{
    SoundClip click = resources.sound("Sounds/Effects/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "Sounds/Effects/click");
    EXPECT_TRUE(click->samples.empty());
    EXPECT_EQ(page().wanted, std::vector<std::string>{"Sounds/Effects/click"});
    Audio audio(backend, engineClock);
    audio.playOneShot(click, 1);
    EXPECT_TRUE(page().plays.empty()) << "nothing to play yet";

    page().clock = 0.6;
    backend.soundDecoded("Sounds/Effects/click", {0.25f, -0.5f});
    // The clip the layout holds since the screen was loaded is the one that got the samples.
    EXPECT_EQ(click->samples, (std::vector<float>{0.25f, -0.5f}));
    // The play asked for a moment ago sounds now that it can, once.
    ASSERT_EQ(page().plays.size(), 1u);
    EXPECT_EQ(page().plays[0].volume, 1);
    backend.playSound(click, 0.3f, 0);
    ASSERT_EQ(page().plays.size(), 2u);
    EXPECT_EQ(page().plays[1].name, "Sounds/Effects/click");
    EXPECT_EQ(page().plays[1].samples, click->samples);
    EXPECT_EQ(page().plays[1].volume, 0.3f);

    // Asked for again, it is the same clip, and the page is not asked twice.
    EXPECT_EQ(resources.sound("Sounds/Effects/click"), click);
    EXPECT_EQ(page().wanted.size(), 1u);
    // A second decoding of it leaves what voices may be playing alone.
    backend.soundDecoded("Sounds/Effects/click", {1, 1, 1});
    EXPECT_EQ(click->samples.size(), 2u);
}

// A recording that comes long after it was asked to play stays silent: the moment has passed.
TEST_F(WebBackendTest, APlayAskedForLongBeforeTheRecordingCameIsDropped)
{
    SoundClip click = resources.sound("Sounds/Effects/click");
    Audio(backend, engineClock).playOneShot(click, 1);
    page().clock = 1.5;
    backend.soundDecoded("Sounds/Effects/click", {0.25f});
    EXPECT_TRUE(page().plays.empty());
    backend.soundDecoded("Sounds/Effects/click", {0.25f});
    EXPECT_TRUE(page().plays.empty()) << "nor later";
}

TEST_F(WebBackendTest, ARecordingThatIsNotPackagedIsNoClipAndIsNeverFetched)
{
    EXPECT_FALSE(resources.sound("Sounds/Effects/none"));
    EXPECT_FALSE(resources.sound("layouts/Menu"));
    EXPECT_TRUE(page().wanted.empty());
    EXPECT_EQ(resources.text("layouts/Menu"), "{}");
    EXPECT_FALSE(resources.text("layouts/Letters"));
}

// A browser cannot follow a store link: the page gets the same app's page on the store's web site.
TEST_F(WebBackendTest, OnlyWebAndStoreLinksReachThePageAStoreLinkAsTheStoresWebPage)
{
    backend.openUrl("market://details?id=ru.chitayka.chitayka");
    backend.openUrl("javascript:alert(1)");
    backend.openUrl("file:///etc/passwd");
    backend.openUrl("https://example.org/x");
    EXPECT_EQ(page().links, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=ru.chitayka.chitayka",
                                                      "https://example.org/x"}));
    EXPECT_EQ(page().logs.size(), 2u);
}

// The page's env(safe-area-inset-*) are read with every new canvas size: a turned phone has its notch elsewhere.
TEST_F(WebBackendTest, TheSafeAreaInsetsAreThePagesAsOfTheLastResize)
{
    EXPECT_EQ(backend.safeArea(), EdgeInsets{});
    page().safeArea = {94, 0, 0, 42};
    backend.setScreenSize({1688, 780});
    EXPECT_EQ(backend.safeArea(), (EdgeInsets{94, 0, 0, 42}));
    page().safeArea = {0, 0, 94, 42};
    EXPECT_EQ(backend.safeArea(), (EdgeInsets{94, 0, 0, 42})) << "read again only on a resize";
    backend.setScreenSize({1688, 780});
    EXPECT_EQ(backend.safeArea(), (EdgeInsets{0, 0, 94, 42}));
}

TEST_F(WebBackendTest, TheEngineSetsALabelInThePagesFontAndThePageGetsItAlignedInItsBox)
{
    // A box of 200 x 100 reference pixels, at the left and top of the canvas, on a window of
    // twice the reference size.
    backend.setScreenSize({2560, 1600});
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    auto root = std::make_unique<Node>("Canvas");
    root->add<Canvas>();
    Node& canvas = engine.addRoot(std::move(root));
    Node& box = canvas.createChild("Label");
    box.enableRect();
    box.rect().sizeDelta = {200, 100};
    box.rect().anchoredPosition = {-540, 350};
    Text& label = box.add<Text>();
    label.text = "abcd efgh";
    label.bestFit = true;
    label.minSize = 10;
    label.maxSize = 100;
    label.hAlign = HAlign::Left;
    label.vAlign = VAlign::Top;
    label.outlineWidth = 0.2f;
    engine.runFrame(0);

    ASSERT_EQ(page().texts.size(), 1u);
    const PageStandIn::DrawnText& drawn = page().texts[0];
    // In window pixels the box is 400 x 200: two lines of 4 bytes at 100 px fill it exactly.
    EXPECT_EQ(drawn.lines, "abcd\nefgh");
    EXPECT_EQ(drawn.pixelSize, 100);
    EXPECT_EQ(drawn.content.x, 200);
    EXPECT_EQ(drawn.content.y, 200);
    // The box's centre is at (640 - 540, 400 - 350) = (100, 50) reference pixels, (200, 100)
    // window pixels, so the box spans x 0..400 and y 0..200. Left and top: the block of
    // 200 x 200 sits in its upper left corner.
    EXPECT_FLOAT_EQ(drawn.center.x, 200 - 200 + 100);
    EXPECT_FLOAT_EQ(drawn.center.y, 100);
    EXPECT_EQ(drawn.hAlign, static_cast<int>(HAlign::Left));
    EXPECT_EQ(drawn.outlinePixels, 1) << "a thin outline still shows";
}

TEST_F(WebBackendTest, AFrameDrawsOnlyWhereItsListDiffersFromTheLast)
{
    DisplayList list;
    for (float x : {200.0f, 600.0f, 1000.0f}) {
        DrawItem panel;
        panel.center = {x, 400};
        panel.size = {100, 100};
        panel.color = {1, 0, 0, 1};
        list.items.push_back(panel);
    }
    backend.present(list);
    ASSERT_EQ(page().frames.size(), 1u);
    EXPECT_TRUE(page().frames[0].empty()) << "the first frame draws the whole canvas";
    EXPECT_EQ(page().panels, 3);

    backend.present(list);
    EXPECT_EQ(page().frames.size(), 1u) << "nothing changed: nothing is drawn";

    list.items[2].center.y = 300;
    backend.present(list);
    ASSERT_EQ(page().frames.size(), 2u);
    ASSERT_FALSE(page().frames[1].empty());
    for (const PixelRect& area : page().frames[1]) EXPECT_GE(area.x, 900) << "only round the panel that moved";
    EXPECT_EQ(page().panels, 4);

    backend.forgetShown();
    backend.present(list);
    ASSERT_EQ(page().frames.size(), 3u);
    EXPECT_TRUE(page().frames[2].empty()) << "a canvas that lost its pixels is drawn whole";
}

// The page builds its scenery layer when it is new or has changed in more than where its
// loops stand; every frame tells it where they stand, pictures by the ids the canvas knows.
TEST_F(WebBackendTest, ThePageBuildsTheSceneryLayerOnceAndIsToldEachFrameWhereItsLoopsStand)
{
    SceneryLayer layer;
    layer.frame = {0.45f, 0, 0, 0.45f, 158, 158};
    SceneryLayer::Piece piece;
    piece.loops.push_back({SceneryLayer::Loop::Property::Turn, {{0, 0}, {-360, 0}}, 5, 1.25, 99});
    DrawItem sun;
    sun.kind = DrawItem::Kind::Picture;
    sun.picture = "ImagesLetter/солнце";
    piece.items.push_back(sun);
    piece.shownSizes.push_back({90, 90});
    layer.pieces.push_back(piece);

    backend.showScenery(&layer);
    layer.pieces[0].loops[0].intoLoop = 1.5;
    layer.pieces[0].shownSizes[0] = {100, 100};  // a pulse: the same layer
    backend.showScenery(&layer);
    ASSERT_EQ(page().sceneryBuilt.size(), 1u);
    nlohmann::json built = nlohmann::json::parse(page().sceneryBuilt[0]);
    EXPECT_EQ(built["pieces"][0]["loops"][0]["property"], "rotate");
    EXPECT_EQ(built["pieces"][0]["loops"][0]["keys"], nlohmann::json::parse("[[0.0], [-360.0]]"));
    EXPECT_EQ(built["pieces"][0]["items"][0]["picture"], 0) << "the first picture the page was told of";
    EXPECT_EQ(page().scenerySynced, (std::vector<std::vector<double>>{{1.25, 99}, {1.5, 99}}));

    layer.frame.tx = 170;  // the window took another shape
    backend.showScenery(&layer);
    EXPECT_EQ(page().sceneryBuilt.size(), 2u);
    backend.showScenery(nullptr);
    backend.showScenery(nullptr);
    EXPECT_EQ(page().sceneryHidden, 1);
    backend.showScenery(&layer);
    EXPECT_EQ(page().sceneryBuilt.size(), 3u) << "built again after it was hidden";
}

TEST(WebSettingsStore, SettingsLiveInThePagesStorageOrInMemoryWhenItRefuses)
{
    PageStandIn::get().reset();
    WebSettingsStore store;
    {
        Settings settings(store);
        EXPECT_EQ(settings.getInt("isSoundsOn", 1), 1);
        settings.setInt("isSoundsOn", 0);
    }
    ASSERT_TRUE(PageStandIn::get().storage);
    Settings reloaded(store);
    EXPECT_EQ(reloaded.getInt("isSoundsOn", 1), 0);

    PageStandIn::get().storageRefuses = true;
    std::vector<std::string> logged;
    Settings refused(store, [&logged](const std::string& line) { logged.push_back(line); });
    refused.setInt("isLetterSoundsOn", 0);
    EXPECT_EQ(refused.getInt("isLetterSoundsOn", 1), 0) << "kept for the visit";
    EXPECT_EQ(logged.size(), 1u);
}

// What the page hands over for one key, and what the game makes of it: each key stands
// alone, so a value that is no int costs that key its value and nothing else.
struct StoredEntry {
    const char* stored;
    int expected;  // of "openedTimes", whose default is -1
    bool logged;
};

class WebSettingsEntry : public ::testing::TestWithParam<StoredEntry> {};

TEST_P(WebSettingsEntry, SpoilsOnlyItsOwnKey)
{
    PageStandIn::get().reset();
    nlohmann::json handed = {{"isSoundsOn", "0"}, {"isLetterSoundsOn", "0"}, {"openedTimes", GetParam().stored}};
    PageStandIn::get().storage = handed.dump();
    WebSettingsStore store;
    std::vector<std::string> logged;
    Settings settings(store, [&logged](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(settings.getInt("openedTimes", -1), GetParam().expected);
    EXPECT_EQ(settings.getInt("isSoundsOn", 1), 0) << "the other keys keep their values";
    EXPECT_EQ(settings.getInt("isLetterSoundsOn", 1), 0);
    if (GetParam().logged) {
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], "setting \"openedTimes\" holds \"" + std::string(GetParam().stored).substr(0, 32) +
                                 "\", not a whole number an int holds; using its default");
    } else {
        EXPECT_EQ(logged, std::vector<std::string>{});
    }
    EXPECT_FALSE(settings.inMemoryOnly()) << "the game goes on writing its settings";
}

INSTANTIATE_TEST_SUITE_P(Values, WebSettingsEntry,
                         ::testing::Values(StoredEntry{"7", 7, false},                //
                                           StoredEntry{"2147483647", 2147483647, false},
                                           StoredEntry{"-2147483648", -2147483647 - 1, false},
                                           StoredEntry{"4000000000", -1, true},       // beyond an int
                                           StoredEntry{"-2147483649", -1, true},      //
                                           StoredEntry{"1.5", -1, true},              // not whole
                                           StoredEntry{"1e3", -1, true},              //
                                           StoredEntry{" 7", -1, true},               // not only a number
                                           StoredEntry{"7 ", -1, true},               //
                                           StoredEntry{"+7", -1, true},               //
                                           StoredEntry{"", -1, true},                 //
                                           StoredEntry{"yes", -1, true},              //
                                           StoredEntry{"99999999999999999999999999999999999999", -1, true}));

// The page's microphone as the recording screen polls it: the page's states by
// number, and each sample handed over once.
TEST_F(WebBackendTest, ThePagesMicrophoneIsPolledForItsStateAndItsSamples)
{
    SoundCapture* microphone = backend.soundCapture();
    ASSERT_TRUE(microphone);
    using State = SoundCapture::State;
    const std::pair<int, State> states[] = {{0, State::Closed},   {1, State::Opening}, {2, State::Recording},
                                            {3, State::NoDevice}, {4, State::Refused}, {5, State::Lost},
                                            {9, State::Closed}};
    for (auto [number, state] : states) {
        page().microphone = number;
        EXPECT_EQ(microphone->state(0), state) << "the page's state " << number;
    }
    microphone->open();
    EXPECT_EQ(page().microphoneOpenings, 1);
    page().heard = {0.1f, 0.2f};
    EXPECT_EQ(microphone->take(0), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(microphone->take(0).empty());
    microphone->close();
    EXPECT_EQ(microphone->state(0), State::Closed);
}

// A kept recording goes to the page's database and comes back with the next visit;
// one the database refuses is not kept at all.
TEST_F(WebBackendTest, AParentsRecordingIsKeptInThePagesDatabaseForTheNextVisit)
{
    const std::string name = "Sounds/LetterSounds/alphabet/б";
    WebSettingsStore settingsStore;
    Settings settings(settingsStore);
    {
        WebVoiceStore store;
        ParentVoice voice(settings);
        voice.useStore(store);
        ASSERT_TRUE(voice.keep(name, {0.5f, -0.5f, 0.25f}));
        ASSERT_EQ(page().voices.count(name), 1u);
    }
    WebVoiceStore nextVisit;
    for (const auto& [kept, wav] : page().voices) nextVisit.add(kept, wav);
    ParentVoice voice(settings);
    voice.useStore(nextVisit);
    SoundClip clip = voice.recorded(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 3u);

    page().voicesRefuse = true;
    EXPECT_FALSE(voice.keep("Sounds/LetterSounds/alphabet/в", {0.5f}));
    EXPECT_FALSE(voice.has("Sounds/LetterSounds/alphabet/в"));
    ASSERT_TRUE(voice.forget(name));
    EXPECT_TRUE(page().voices.empty());
}

}  // namespace
}  // namespace chitayka
