#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "games/taxi/taxi_script.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/constants.hpp"
#include "shell/singleton.hpp"
#include "shell/utf8.hpp"

namespace chitayka::testing {

// The screen "Taxi" from its packaged layout, run by the game's own setup on the
// headless backend in virtual time at 60 frames a second, and played with taps
// through the real hit testing, as a child's finger plays it.
class TaxiScreen : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kCrossing = 13.0;
    inline static const std::string kClick = "Sounds/Effects/click";
    inline static const std::string kRight = "Sounds/Effects/right";
    inline static const std::string kWrong = "Sounds/Effects/wrong";

    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(backend, store, 7);

    TaxiScreen()
    {
        EXPECT_TRUE(setUpGame(*engine, "Taxi"));
        frame();
    }

    TaxiScript& game() const
    {
        auto* script = dynamic_cast<TaxiScript*>(engine->screens().controller());
        EXPECT_NE(script, nullptr) << "the screen " << engine->screens().currentName() << " has no TaxiScript";
        return *script;
    }

    void frame() { engine->runFrame(engine->time() + kFrame); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }

    // A press and a release at the node's centre, one frame apart, as a finger.
    void tap(const Node& node)
    {
        Vec2 at = screenCentreOf(node);
        engine->queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine->queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    void tap(const Component* widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget->node());
    }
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
        for (int i = 0; i < 4000 && !live(game().checkPanel); ++i)
            engine->runFrame(engine->time() + 0.5);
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
    Node* endPanel() const { return Singleton::instance ? Singleton::instance->newEndPanel.get() : nullptr; }

    size_t heardSoFar() const { return backend.plays().size(); }
    std::vector<std::string> clipsSince(size_t from) const
    {
        std::vector<std::string> names;
        for (size_t i = from; i < backend.plays().size(); ++i) names.push_back(backend.plays()[i].clip);
        return names;
    }

private:
    Vec2 screenCentreOf(const Node& node) const
    {
        Node* canvas = engine->canvasNode();
        Vec2 centre = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * 0.5f);
        Vec2 local = canvas->absoluteMatrix().inverse().apply(centre);
        Vec2 half = canvas->rectSize() * 0.5f;
        return engine->viewport().toScreen({half.x + local.x, half.y - local.y});
    }
};

}  // namespace chitayka::testing
