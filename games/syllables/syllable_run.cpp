// Running through the vowels of a consonant: by itself every 2.5 s, or one step
// per press while paused; then on to the next consonant, or to the end after Щ.
#include <algorithm>

#include "games/syllables/letters_script.hpp"
#include "games/syllables/syllable_tables.hpp"
#include "platform/engine.hpp"
#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"

namespace chitayka {

namespace {

constexpr float kSyllableSeconds = 2.5f;

}  // namespace

Routine LettersScript::rotateLetter(Ref<Text> changeable_letter, std::vector<std::string> letters_array,
                                    std::string const_letter)
{
    setShown(nextLetterButton.get(), false);
    int consonantNumber = syllables::consonantIndex(const_letter);
    if (!letters_array.empty()) {
        co_await nextFrame();
        for (size_t i = 0; i < letters_array.size(); ++i) {
            speakAndShow(changeable_letter.get(), consonantNumber, letters_array[i], const_letter);
            if (i + 1 < letters_array.size()) co_await wait(kSyllableSeconds);
        }
    }
    setUpNextLetterButton(consonantNumber + 1);
    setShown(nextLetterButton.get(), true);
}

void LettersScript::rotateLetterByClick(Ref<Text> changeable_letter, const std::vector<std::string>& letters_array,
                                        const std::string& const_letter)
{
    if (!changeable_letter) return;
    int consonantNumber = syllables::consonantIndex(const_letter);
    auto shown = std::find(letters_array.begin(), letters_array.end(), changeable_letter->text);
    size_t next = shown == letters_array.end() ? 0 : static_cast<size_t>(shown - letters_array.begin()) + 1;
    // On the last vowel a step has had its click and does nothing more.
    if (next >= letters_array.size()) return;
    speakAndShow(changeable_letter.get(), consonantNumber, letters_array[next], const_letter);
    if (next + 1 == letters_array.size()) {
        setUpNextLetterButton(consonantNumber + 1);
        setShown(nextLetterButton.get(), true);
    }
}

// The syllable is heard in the frame in which its vowel appears.
void LettersScript::speakAndShow(Text* changeable_letter, int consonantNumber, const std::string& vowel,
                                 const std::string& const_letter)
{
    playSoundClip(_mode, consonantNumber, letter_sounds::vowelSoundName(vowel),
                  letter_sounds::syllableConsonant(const_letter));
    auto position = std::find(constant_letters.begin(), constant_letters.end(), vowel) - constant_letters.begin();
    runLog_.heard(engine(), const_letter, _mode == 1 ? "АБ" : "БА", static_cast<int>(position));
    if (changeable_letter) changeable_letter->text = vowel;
}

void LettersScript::playSoundClip(int mode, int constLetterPos, const std::string& lower_letter,
                                  const std::string& test_for_mode_1)
{
    if (soundManager) letter_sounds::playSyllable(*soundManager, mode, constLetterPos, lower_letter, test_for_mode_1);
}

void LettersScript::setUpNextLetterButton(int letterPos)
{
    if (!nextLetterButton) return;
    nextLetterButton->removeAllListeners();
    nextLetterButton->addListener(whileAlive([this, letterPos] {
        const auto consonants = static_cast<int>(Constants::consonants.size());
        if (letterPos == consonants) {
            // The game is over; the end panel's own buttons need no click here.
            if (singleton) singleton->createAndShowEndPanel();
            engine().log("Закончилось");
        } else if (letterPos >= 0 && letterPos < consonants) {
            openNextLetter(Constants::consonants[static_cast<size_t>(letterPos)]);
        }
    }));
}

// The next consonant opens at once, running, and is not spoken by itself.
void LettersScript::openNextLetter(const std::string& consonant)
{
    putLetterInText(consonant);
    clickSound();
    resetPlayPauseToggle();
    setUpWorkerLettersPanel(_mode, consonant, true);
}

}  // namespace chitayka
