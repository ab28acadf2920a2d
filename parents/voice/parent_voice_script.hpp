#pragma once

#include <string>
#include <vector>

#include "parents/voice/voice_items.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/sound_capture.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"

namespace chitayka {

// The «Мой голос» panel of the parents' corner, screen "ParentVoice".
//
// The board holds the 21 consonants and the 10 vowels; a press on one opens its
// recordings (voice_items.hpp). For the chosen one the parent hears the packaged
// sample, holds the record button while speaking (at most 3 s, a level meter
// moving), hears the take back, keeps it or records again, or deletes what was
// kept. «Подряд» walks through a consonant's recordings one after another: each
// kept take moves on to the next and plays its sample. A take is trimmed and
// levelled before it is heard back (voice_levelling.hpp) and kept only whole.
// The switch at the top chooses the parent's voice or the packaged one for the
// whole game.
//
// Back closes the letter's recordings, then leaves for the parents' screen, or
// for the menu where there is none.
class ParentVoiceScript : public GameController {
public:
    // --- from the layout ---
    Ref<Toggle> VoiceSwitch;
    NodeRef board;       // one cell per letter: a button, a label, a "Mark" child shown when recorded
    NodeRef letterPanel;
    NodeRef letterText;  // the chosen letter
    NodeRef itemsGrid;   // one cell per recording, as the board's cells
    NodeRef itemText;    // the chosen recording
    Ref<Button> samplePlay;
    Ref<Button> recordButton;
    Ref<Button> minePlay;
    Ref<Button> keepButton;
    Ref<Button> againButton;
    Ref<Button> deleteButton;
    Ref<Button> guidedButton;
    NodeRef meter;       // its first child is the bar, as wide as the voice is loud
    NodeRef statusText;  // one line of what happened, in words a parent reads
    Color consonantColor{0.18f, 0.43f, 0.85f, 1};
    Color vowelColor{0.9f, 0.22f, 0.27f, 1};
    Color chosenColor{1, 0.85f, 0.35f, 1};

    static constexpr float kMostSeconds = 3;

    // A screen left mid-take lets the microphone go (the backend's, which outlives the screen).
    ~ParentVoiceScript() override;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;

    // What the panel knows, for tests and the controls.
    const std::string& chosenLetter() const { return letter_; }
    int chosenItem() const { return item_; }
    bool isGuided() const { return guided_; }
    bool hasTake() const { return !take_.empty(); }

protected:
    void backAction(int level) override;

private:
    // The board.
    void fillBoard();
    void markBoard();
    void openLetter(const std::string& letter);
    void closeLetter();
    // The letter's recordings.
    void fillItems();
    void markItems();
    void choose(int item);
    const VoiceItem* chosen() const;
    void showControls();
    // Playing.
    void playSample();
    void playMine();
    void play(const SoundClip& clip);
    // Recording (voice_recording.cpp).
    void holdRecord(bool down);
    Routine record();
    void finishTake(std::vector<float> raw);
    void keepTake();
    void recordAgain();
    void deleteKept();
    void startGuided();
    void showMeter(float level);
    void say(const std::string& line);
    void wireControls();

    std::string letter_;
    std::vector<VoiceItem> items_;  // of the chosen letter, the ones the game plays
    int item_ = -1;
    std::vector<float> take_;  // levelled, heard back, not yet kept
    bool held_ = false;        // the record button is down
    bool recording_ = false;   // a recording routine runs
    SoundCapture* capture_ = nullptr;  // the one opened, while recording_
    bool guided_ = false;
};

}  // namespace chitayka
