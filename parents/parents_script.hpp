#pragma once

#include <string>
#include <vector>

#include "parents/card_grid.hpp"
#include "parents/charts.hpp"
#include "parents/hold_gate.hpp"
#include "parents/play_summary.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"

namespace chitayka {

// The parents' screen «Для родителей», screen "Parents".
//
// It opens on a gate: three shapes and a written instruction to hold the one with
// the circle for three seconds, while a ring of dots fills round it. A tap, a short
// press or a press on another shape does nothing. Past the gate come four pictures
// of the record of play (minutes a day, each game's right answers by week, the
// consonant board, the hardest items), the practice switch, the export of the
// records as CSV and their erasure, after a confirmation.
//
// Back leaves for the menu; with the confirmation open, it cancels.
class ParentsScript : public GameController {
public:
    // --- the gate, from the layout ---
    NodeRef gatePanel;
    NodeRef gateShapes;   // its children are the shapes, placed in a shuffled order
    NodeRef circleShape;  // the one to hold
    NodeRef holdRing;     // filled with dots round the circle as the hold goes on
    Ref<Text> gateHint;   // shown when a hold on the circle ended too soon
    float holdSeconds = 3;

    // --- the pictures ---
    NodeRef figuresPanel;
    NodeRef cards;  // the four pictures' cards: two by two, or one column on an upright screen
    Ref<Text> minutesTitle;
    NodeRef minutesChart;
    NodeRef gamesChart;
    NodeRef boardChart;
    NodeRef hardestChart;
    ChartStyle style;

    // --- what a parent may do ---
    Ref<Toggle> practiceToggle;  // the settings key "isPracticeOn"
    Ref<Button> exportButton;
    Ref<Button> eraseButton;
    Ref<Button> voiceButton;     // shown only when the app has the screen "ParentVoice"
    Ref<Text> statusText;        // where the export went; that the records are erased
    NodeRef confirmPanel;
    Ref<Button> confirmEraseButton;
    Ref<Button> cancelEraseButton;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;
    Button* backKeyButton() const override;

    bool gatePassed() const { return gate_.passed(); }
    // Works the figures out from the store and shows them; the gate must have been passed.
    void showFigures();

private:
    void shuffleShapes();
    Routine watchTheGate();
    Routine keepCardsArranged();
    bool fingerOnCircle() const;
    void showHoldProgress(double progress);
    void buildRing();

    void wireControls();
    void exportRecords();
    void openConfirmation(bool open);
    void eraseRecords();
    void say(const std::string& line);

    SummaryRequest summaryRequest() const;

    HoldGate gate_{3};
    std::vector<std::string> gameScreens_;  // the games whose lines are drawn, as the catalogue orders them
    MinutesChart minutes_;
    TrendCharts trends_;
    ConsonantBoardChart board_;
    HardestList hardest_;
    CardGrid cardGrid_;
};

}  // namespace chitayka
