// The syllable player: opening it for a consonant, its tiles, pictures and
// controls, and closing it again.
#include "games/syllables/letters_script.hpp"

#include "games/syllables/syllable_tables.hpp"
#include "platform/motion/tween.hpp"
#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"

namespace chitayka {

namespace {

using letter_sounds::kConsonantVowelMode;
using letter_sounds::kVowelConsonantMode;

constexpr float kBeforeOpeningSeconds = 0.2f;
constexpr float kFoldSeconds = 0.5f;

// A tile that is unbound or has no Image is left as it is.
void paint(const NodeRef& tile, Color color)
{
    if (auto* background = tile ? tile->get<Image>() : nullptr) background->color = color;
}

}  // namespace

void LettersScript::setShown(const Component* widget, bool shown)
{
    if (widget) widget->node().setActive(shown);
}

// The letter is taken by value because the routine still needs it after the wait, when the
// caller's string may be gone.
Routine LettersScript::openWorkerLettersPanel(int mode, std::string needed_letter)
{
    putLetterInText(needed_letter);
    co_await wait(kBeforeOpeningSeconds);
    // Back pressed during the wait closed the board: the player must not open over the mode choice.
    if (!lettersPanelOpen) {
        // No player opens, so closeWorkerLettersPanel will not run to release the press; left
        // true, this flag would make the board ignore every later press.
        boardPressTaken = false;
        co_return;
    }
    setUpWorkerLettersPanel(mode, needed_letter, true);
    foldPlayer(1);
    // Until here Back still acts on level 1, the board, which is how the check after the wait can
    // find it closed.
    setUpBackButton(2);
}

// With setToStart a new vowel list is drawn and shuffled for the consonant; without it the present
// list is played again in the same order, as when a paused run resumes.
void LettersScript::setUpWorkerLettersPanel(int mode, std::string needed_letter, bool setToStart)
{
    if (setToStart) {
        constant_letters = syllables::vowelsFor(mode, needed_letter);
        Constants::Shuffle(constant_letters);
    }
    // Any other mode, such as the initial 0, starts no run and leaves tiles and pictures alone.
    if (mode == kConsonantVowelMode || mode == kVowelConsonantMode) {
        colourTiles(mode);
        setUpImages(mode == kConsonantVowelMode, needed_letter);
        // The run gets its own copy of the list, so a reshuffle of constant_letters cannot disturb
        // it midway.
        start(rotateLetter(vowelTile(mode), constant_letters, needed_letter));
    }
    wirePlayerControls(mode, needed_letter);
}

void LettersScript::colourTiles(int mode)
{
    bool consonantLeft = mode == kConsonantVowelMode;
    paint(left_letter, consonantLeft ? consonantColor : vowelColor);
    paint(right_letter, consonantLeft ? vowelColor : consonantColor);
}

// Runs again for each consonant and each resume, so the old listeners go first; otherwise one
// press would take several steps, some with an earlier consonant.
void LettersScript::wirePlayerControls(int mode, std::string needed_letter)
{
    if (nextButton) {
        nextButton->removeAllListeners();
        nextButton->addListener(whileAlive([this, mode, needed_letter] {
            clickSound();
            // Reads the list at the press and finds its place by the vowel on the tile, so
            // stepping goes on from where the run was paused.
            rotateLetterByClick(vowelTile(mode), constant_letters, needed_letter);
        }));
    }
    if (PlayPauseToggle) {
        PlayPauseToggle->removeAllListeners();
        PlayPauseToggle->addListener(whileAlive([this, needed_letter](bool on) {
            clickSound();
            if (on) {
                setShown(nextButton.get(), false);
                // The same list, from its first vowel.
                setUpWorkerLettersPanel(_mode, needed_letter, false);
            } else {
                stopAllRoutines();  // the run stops where it is
                setShown(nextButton.get(), true);
            }
        }));
    }
}

void LettersScript::closeWorkerLettersPanel()
{
    runLog_.end();
    boardPressTaken = false;
    foldPlayer(0);
    setUpBackButton(1);
    resetPlayPauseToggle();
    if (left_letter_text) left_letter_text->text.clear();
    if (right_letter_text) right_letter_text->text.clear();
    // "abcd" is no consonant: its index -1 gives set 0, so the slots are hidden and also given the
    // names of set 0, which has no pictures. An earlier consonant's pictures are thus not kept.
    setUpImages(false, "abcd");
}

// The board folds away as the player unfolds, and the other way round.
void LettersScript::foldPlayer(float playerScale)
{
    // With playerScale 1 the player grows to full height while the board and its text shrink to 0;
    // with 0 the reverse happens.
    if (workerLettersPanel) tweens().scaleY(*workerLettersPanel, playerScale, kFoldSeconds);
    if (lettersGrid) tweens().scaleY(*lettersGrid, 1 - playerScale, kFoldSeconds);
    if (GridText) tweens().scaleX(*GridText, 1 - playerScale, kFoldSeconds);
}

// Back to running, silently: nothing listens while it is set.
void LettersScript::resetPlayPauseToggle()
{
    // From here the toggle does nothing until wirePlayerControls listens to it again.
    if (PlayPauseToggle) PlayPauseToggle->removeAllListeners();
    setShown(nextButton.get(), false);
    if (PlayPauseToggle) PlayPauseToggle->setIsOnWithoutNotify(true);
}

// Writes to the tile opposite the one vowelTile returns: left in mode 2, right in mode 1, neither
// in mode 0.
void LettersScript::putLetterInText(const std::string& letter)
{
    if (_mode == kConsonantVowelMode && left_letter_text) left_letter_text->text = letter;
    if (_mode == kVowelConsonantMode && right_letter_text) right_letter_text->text = letter;
}

void LettersScript::setUpImages(bool enabled, const std::string& const_letter)
{
    std::optional<int> set = syllables::pictureSet(syllables::consonantIndex(const_letter));
    for (size_t slot = 0; slot < letterImages.size(); ++slot) {
        Node* image = letterImages[slot].get();
        if (!image) continue;
        // Й has no pictures: its slots stay hidden and keep what they showed.
        image->setActive(enabled && set);
        if (!set) continue;
        // Slot 0 of Б (index 0, set 1) gets "ImagesLetter/1_0". The picture is set even when the
        // slot is hidden.
        if (auto* picture = image->get<Image>())
            picture->picture = resources().picture(syllables::pictureName(*set, static_cast<int>(slot)));
    }
}

// The result is empty for an unknown mode or a missing label; rotateLetterByClick then returns
// without a step.
Ref<Text> LettersScript::vowelTile(int mode) const
{
    if (mode == kConsonantVowelMode) return right_letter_text;
    if (mode == kVowelConsonantMode) return left_letter_text;
    return {};
}

}  // namespace chitayka
