#pragma once

#include <string>
#include <vector>

#include "games/taxi/taxi_script.hpp"
#include "shell/constants.hpp"
#include "shell/utf8.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// The screen "Taxi" from its packaged layout, as a child plays it.
class TaxiScreen : public ScreenFixture {
protected:
    static constexpr double kCrossing = 13.0;

    TaxiScreen() : ScreenFixture({.screen = "Taxi", .seed = 7, .firstFrame = true}) { launch(); }

    TaxiScript& game() const { return controllerAs<TaxiScript>(); }

    void pressKey(KeyEvent key)
    {
        engine->queueKey(std::move(key));
        frame();
    }

    // --- the way through the screen ---

    // The level buttons, in the order they stand: levels 0 to 4.
    std::vector<Button*> levelButtons() const
    {
        std::vector<Button*> buttons;
        game().levelSelectPanel->collectInSubtree<Button>(buttons);
        return buttons;
    }
    // A level press, and the half second until the street is open and the taxi sets
    // off; returns the time it does.
    double startLevel(int level)
    {
        tap(levelButtons().at(static_cast<size_t>(level)));
        for (int i = 0; i < 60 && alphaOf(game().train) < 0.99f; ++i) frame();
        EXPECT_FLOAT_EQ(alphaOf(game().train), 1) << "the taxi sets off";
        return engine->time();
    }
    // The rest of the run, in strides of half a second (the crossings are linear),
    // until the check panel is live.
    void driveToTheCheck()
    {
        for (int i = 0; i < 4000 && !live(game().checkPanel); ++i) leap(0.5);
        advance(1);
        ASSERT_TRUE(live(game().checkPanel)) << "the run ended in the check";
    }
    void reachTheCheck(int level)
    {
        startLevel(level);
        driveToTheCheck();
    }

    // --- the check panel ---

    Node* key(const std::string& letter) const
    {
        for (const auto& row : game().keyboardButtonsHolder->children())
            for (const auto& key : row->children())
                if (key->findInSubtree<Text>()->text == letter) return key.get();
        ADD_FAILURE() << "no key " << letter;
        return nullptr;
    }
    // Every letter on its key, as the keys are labelled: upper case.
    void type(const std::string& word)
    {
        for (const std::string& letter : utf8::letters(utf8::toUpper(word)))
            if (Node* k = key(letter)) tap(*k);
    }
    void check() { tap(game().checkButton.get()); }
    void typeAndCheck(const std::string& word)
    {
        type(word);
        check();
    }
    std::string typed() const { return game().wordInputText->text; }
    // The three counters as the child reads them.
    std::vector<std::string> counters() const
    {
        return {game().wordsCountText->text, game().rightWordsText->text, game().wrongWordsText->text};
    }

    // --- what is seen and heard ---

    static float alphaOf(const NodeRef& node) { return node->get<PanelGroup>()->alpha; }
    // Shown and taking touches.
    static bool live(const NodeRef& node)
    {
        const PanelGroup* group = node->get<PanelGroup>();
        return group->alpha > 0.999f && group->interactable && group->blocksInput;
    }
    float taxiX() const { return game().train->rect().anchoredPosition.x; }
};

}  // namespace chitayka::testing
