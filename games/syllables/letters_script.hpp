#pragma once

#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene/node.hpp"
#include "platform/motion/routine.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"

namespace chitayka {

// The syllables game, screen "Letters".
//
// The child picks the kind of syllable (БА or АБ) on the mode choice panel; the
// letters panel hops in with a board of the 21 consonants. A press on one speaks
// it and opens the syllable player: the consonant on one tile, the vowels one
// after another on the other, each syllable spoken as it is shown, every 2.5 s or
// step by step while paused. After the last vowel the next-letter button leads on
// to the following consonant; after Щ the game is over.
//
// Back goes one level down: player → board → mode choice → menu.
class LettersScript : public GameController {
public:
    // --- from the layout ---
    Ref<Button> Consonant_Vowel;  // mode 2: БА
    Ref<Button> Vowel_Consonant;  // mode 1: АБ
    Ref<Button>& backButton = BackButton;  // GameController::BackButton, by this screen's name
    NodeRef lettersPanel;  // the panel of the consonant board
    NodeRef lettersGrid;  // one button per consonant, each with a label in its subtree
    NodeRef GridText;  // a text shown with the board; it narrows away while the player is open
    NodeRef workerLettersPanel;  // the syllable player
    // The player's two tiles: a background image on the node, a label below it.
    NodeRef left_letter;
    NodeRef right_letter;
    Ref<Button> nextLetterButton;
    Ref<Toggle> PlayPauseToggle;
    Ref<Toggle> LetterSoundToggle;
    Ref<Button> nextButton;
    std::vector<NodeRef> letterImages;  // picture slots, each with an image
    NodeRef levelChoosePanel;

    // --- set when the screen starts ---
    Ref<Text> left_letter_text;
    Ref<Text> right_letter_text;
    // The layout paints the left tile in the consonant colour and the right one in the vowel colour.
    Color vowelColor;
    Color consonantColor;

    // 0 until a mode button is pressed, then 1 (АБ) or 2 (БА).
    int _mode = 0;
    // The vowels of the consonant being played, shuffled; kept when a paused run restarts.
    std::vector<std::string> constant_letters;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;

protected:
    void backAction(int level) override;

private:
    // True from the letters panel's opening to its closing: a player still opening
    // when the child goes back stays closed.
    bool lettersPanelOpen = false;
    // True from a board press until the player has closed again: one run at a
    // time, however fast a child presses.
    bool boardPressTaken = false;
    // Screen start.
    void findTiles();
    void wireModeButton(Button& button, int mode);
    void wireLetterSoundToggle();

    // Mode choice and letters panel.
    Routine selectLetters();
    void openLettersPanel();
    void closeLettersPanel();
    // The board.
    void colourLetters();
    void wireBoardCell(Button& cell, Ref<Text> label);

    // The syllable player.
    Routine openWorkerLettersPanel(int mode, std::string needed_letter);
    void setUpWorkerLettersPanel(int mode, std::string needed_letter, bool setToStart);
    void colourTiles(int mode);
    void wirePlayerControls(int mode, std::string needed_letter);
    void closeWorkerLettersPanel();
    void foldPlayer(float playerScale);
    void resetPlayPauseToggle();
    void putLetterInText(const std::string& letter);
    void setUpImages(bool enabled, const std::string& const_letter);

    // Running through the vowels.
    Routine rotateLetter(Ref<Text> changeable_letter, std::vector<std::string> letters_array, std::string const_letter);
    void rotateLetterByClick(Ref<Text> changeable_letter, const std::vector<std::string>& letters_array,
                             const std::string& const_letter);
    void speakAndShow(Text* changeable_letter, int consonantNumber, const std::string& vowel,
                      const std::string& const_letter);
    void playSoundClip(int mode, int constLetterPos, const std::string& lower_letter,
                       const std::string& test_for_mode_1);
    void setUpNextLetterButton(int letterPos);
    void openNextLetter(const std::string& consonant);
    Ref<Text> vowelTile(int mode) const;

    void clickSound();
    // Shows or hides a control's node.
    static void setShown(const Component* widget, bool shown);

    SyllableRunLog runLog_;
};

}  // namespace chitayka
