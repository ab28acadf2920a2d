// The board of the 21 consonants: each letter in a colour of its own for this visit.
#include "games/syllables/letters_script.hpp"

#include <algorithm>

#include "platform/services/random.hpp"
#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"

namespace chitayka {

void LettersScript::colourLetters()
{
    if (!lettersGrid) return;
    size_t cells = std::min(lettersGrid->childCount(), Constants::consonants.size());
    for (size_t i = 0; i < cells; ++i) {
        Node& cell = *lettersGrid->child(i);
        Text* label = cell.findInSubtree<Text>();
        if (label) {
            label->text = Constants::consonants[i];
            float r = random().value(0, 1);
            float g = random().value(0, 1);
            float b = random().value(0, 1);
            label->color = {r, g, b, 1};
        }
        if (auto* button = cell.get<Button>()) wireBoardCell(*button, Ref<Text>(label));
    }
}

void LettersScript::wireBoardCell(Button& cell, Ref<Text> label)
{
    cell.addListener(whileAlive([this, label] {
        // Presses while the player opens or is open do nothing, not even click.
        if (!label || boardPressTaken) return;
        boardPressTaken = true;
        clickSound();
        if (soundManager) letter_sounds::playBoardLetter(*soundManager, label->text);
        start(openWorkerLettersPanel(_mode, label->text));
    }));
}

}  // namespace chitayka
