// The back key as SDL delivers it, through the real window's event queue, on the
// real screens. Needs an X display; ctest runs it under a virtual one (xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "games/taxi/taxi_script.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/constants.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

class WindowBackKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        screenshot_ = fs::temp_directory_path() / ("chitayka-back-key-" + std::to_string(::getpid()) + ".png");
        SdlOptions options = testing::softwareWindow(800, 500);
        // The screenshot bounds a run that nothing closes to a fifth of a second.
        options.screenshotPath = screenshot_.string();
        options.screenshotAfter = 0.2;
        backend_ = std::make_unique<SdlBackend>(options);
        engine_ = std::make_unique<Engine>(*backend_, store_, 1);
    }

    void TearDown() override
    {
        engine_.reset();
        backend_.reset();
        std::error_code ignored;
        fs::remove(screenshot_, ignored);
    }

    static void pushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    MemorySettingsStore store_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    fs::path screenshot_;
};

TEST_F(WindowBackKey, EscapeOnTheModeChoiceOfTheSyllablesLeavesForTheMenu)
{
    ASSERT_TRUE(setUpGame(*engine_, "Letters"));
    pushKey(SDLK_ESCAPE);
    EXPECT_EQ(backend_->run(*engine_), 0);
    EXPECT_EQ(engine_->screens().currentName(), "Menu");
    EXPECT_TRUE(fs::exists(screenshot_)) << "the run went on to its screenshot";
}

TEST_F(WindowBackKey, TwoBackPressesOnTheMenuCloseTheWindow)
{
    ASSERT_TRUE(setUpGame(*engine_, "Menu"));
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_BACK);
    EXPECT_EQ(backend_->run(*engine_), 0);
    EXPECT_FALSE(fs::exists(screenshot_)) << "the game closed before its screenshot";
}

TEST_F(WindowBackKey, TheTaxisCheckTakesRussianLettersBackspaceAndEnterFromARealKeyboard)
{
    ASSERT_TRUE(setUpGame(*engine_, "Taxi"));
    auto* taxi = dynamic_cast<TaxiScript*>(engine_->screens().controller());
    ASSERT_NE(taxi, nullptr);
    // As after a run of level 0.
    taxi->words = Constants::wordFirst;
    taxi->showCheckChild();
    for (const char* text : {"К", "о", "ш"}) pushText(text);
    pushKey(SDLK_BACKSPACE);
    pushText("т");
    pushKey(SDLK_RETURN);
    pushText("м");
    EXPECT_EQ(backend_->run(*engine_), 0);
    EXPECT_EQ(taxi->rightWords, 1) << "«кот» was found";
    EXPECT_EQ(taxi->wordsCountText->text, "Осталось слов: 53");
    EXPECT_EQ(taxi->wordInputText->text, "м") << "typed after the check";
}

// Typed in the packaged font, the widest letter over and over: the word stops while it
// still fits its field, one line at the label's smallest size or above.
TEST_F(WindowBackKey, TheTaxisTypedWordStopsWhereItStillFitsItsField)
{
    ASSERT_TRUE(setUpGame(*engine_, "Taxi"));
    auto* taxi = dynamic_cast<TaxiScript*>(engine_->screens().controller());
    ASSERT_NE(taxi, nullptr);
    taxi->words = Constants::wordFirst;
    taxi->showCheckChild();
    for (int i = 0; i < 6; ++i) pushText("жжжжжжжжжж");
    EXPECT_EQ(backend_->run(*engine_), 0);
    // The check panel grows to its full size.
    for (int frame = 1; frame <= 60; ++frame) engine_->runFrame(engine_->time() + 1.0 / 60);

    const std::string& typed = taxi->wordInputText->text;
    EXPECT_LT(typed.size(), 60 * std::string("ж").size());
    const DisplayList& list = engine_->buildDisplayList();
    Viewport viewport = engine_->viewport();
    const DrawItem* field = nullptr;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text && item.text == typed) field = &item;
    ASSERT_NE(field, nullptr) << "the typed word is drawn";
    EXPECT_EQ(field->lines.size(), 1u);
    EXPECT_LE(field->linesSize.x, std::fabs(field->size.x) * viewport.scale) << "the word stays inside its field";
    EXPECT_GE(static_cast<float>(field->pixelSize), field->minSize * viewport.scale - 1);
}

}  // namespace
}  // namespace chitayka
