// Setting up a puzzle: fresh slots and tiles, the next words of the list cut into
// parts, the check button reset to check.
#include <algorithm>

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "games/wordgames/findword/word_parts.hpp"
#include "games/wordgames/puzzle_rows.hpp"
#include "platform/engine.hpp"
#include "shell/constants.hpp"

namespace chitayka {

namespace {

// Also the index of the first home cell in the level-1 row, where the slots come first.
constexpr size_t kWordsLevel1 = 3;
constexpr size_t kWordsLevel2 = 6;
// Two parts for each of the six words of a level-2 puzzle.
constexpr int kSlotsLevel2 = 12;

// Moves words off the front of the list, so a word dealt here does not come again until the list
// is refilled. The last puzzle may be short: with two words left and three asked for, it gets two,
// and an empty list gives none.
std::vector<std::string> takeFirst(std::vector<std::string>& words, size_t count)
{
    count = std::min(count, words.size());
    std::vector<std::string> taken(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count));
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count));
    return taken;
}

void setTextOfChild(const Node& parent, size_t index, const std::string& text)
{
    if (Node* child = parent.child(index)) drop_rules::setTextOf(*child, text);
}

}  // namespace

void FindWordScript::setUpFirstLevel()
{
    revertLevel1ToDefault();
    // Hides the check button before the test for words, so the return below leaves no button to
    // press.
    startPuzzle(slotParentLevel1.get());
    std::vector<std::string> puzzle = nextPuzzleWords(kWordsLevel1, 1);
    if (puzzle.empty()) {
        if (singleton) singleton->createAndShowEndPanel();
        return;
    }

    std::vector<std::string> firstParts, secondParts;
    for (const std::string& word : puzzle)
        if (std::optional<WordParts> parts = cutWord(word)) {
            firstParts.push_back(parts->first);
            secondParts.push_back(parts->second);
        }
    // Each by itself: the slots and the tiles stand in independent orders.
    Constants::Shuffle(firstParts);
    // Shuffled together, the two lists would keep each pair side by side and give the answer away.
    Constants::Shuffle(secondParts);

    if (Node* parent = slotParentLevel1.get()) {
        // The row has six children, so three are slots. The first parts go to children 0, 1 and 2,
        // the second parts to 3, 4 and 5; a short puzzle leaves the remaining children with their
        // template's text.
        size_t slots = parent->childCount() / 2;
        for (size_t i = 0; i < slots && i < firstParts.size(); ++i) setTextOfChild(*parent, i, firstParts[i]);
        for (size_t i = 0; i < secondParts.size(); ++i) setTextOfChild(*parent, kWordsLevel1 + i, secondParts[i]);
    }
    useCheckButtonToCheck(true);
}

void FindWordScript::setUpSecondLevel()
{
    revertLevel2ToDefault();
    // No grid is passed: this level switches its grid on below, once there are words to show.
    startPuzzle(nullptr);
    std::vector<std::string> puzzle = nextPuzzleWords(kWordsLevel2, 2);
    if (puzzle.empty()) {
        if (singleton) singleton->createAndShowEndPanel();
        return;
    }
    if (slotParentLevel2)
        if (auto* grid = slotParentLevel2->get<GridLayout>()) grid->setEnabled(true);

    // The field outlives the puzzle, so the last puzzle's parts must go first.
    chunkedWords.clear();
    for (const std::string& word : puzzle)
        if (std::optional<WordParts> parts = cutWord(word)) {
            chunkedWords.push_back(parts->first);
            chunkedWords.push_back(parts->second);
        }
    // First and second parts share one shuffle, because in this level any slot may start with
    // either kind.
    Constants::Shuffle(chunkedWords);

    if (Node* parent = slotParentLevel2.get())
        for (size_t i = 0; i < parent->childCount() && i < chunkedWords.size(); ++i)
            setTextOfChild(*parent, i, chunkedWords[i]);
    useCheckButtonToCheck(false);
}

// Without practice the words come off the front of the shuffled list; with practice on, practice
// chooses them and the list stays whole. Both may return fewer than asked, and none at all tells
// the caller to end the game.
std::vector<std::string> FindWordScript::nextPuzzleWords(size_t count, int level)
{
    std::vector<std::string> taken;
    if (!practice_.on()) {
        taken = takeFirst(words, count);
    } else {
        while (taken.size() < count)
            if (std::optional<std::string> word = practice_.next())
                taken.push_back(*word);
            else
                break;
    }
    // Kept for notePuzzleAnswers, which reports on each of these words after the judgement.
    puzzleWords_ = taken;
    // A word joined in an earlier puzzle must not count as right in this one.
    joinedRight_.clear();
    playLog_.asked(engine(), {}, level);
    return taken;
}

// Children 0-2 are the slots, 3-5 the home cells with their tiles.
void FindWordScript::revertLevel1ToDefault()
{
    if (!slotParentLevel1) return;
    puzzle_rows::clear(*slotParentLevel1);
    // The slots must be added before the home cells: setUpFirstLevel and checkWordsLevel1 both
    // take the first half of the children as the slots.
    for (int i = 0; i < static_cast<int>(kWordsLevel1); ++i)
        puzzle_rows::addNumbered(*slotParentLevel1, Level1SlotTemplate, i);
    for (int i = 0; i < static_cast<int>(kWordsLevel1); ++i)
        puzzle_rows::addNumbered(*slotParentLevel1, Level1DraggableTemplate, i);
}

void FindWordScript::revertLevel2ToDefault()
{
    if (!slotParentLevel2) return;
    puzzle_rows::clear(*slotParentLevel2);
    for (int i = 0; i < kSlotsLevel2; ++i) puzzle_rows::addNumbered(*slotParentLevel2, SlotLevel2Template, i);
}

// Nothing placed yet, nothing to check; a grid to switch on first, if given.
void FindWordScript::startPuzzle(Node* gridParent)
{
    setWordsCounter = 0;
    showCheckButton(false);
    if (gridParent)
        if (auto* grid = gridParent->get<GridLayout>()) grid->setEnabled(true);
}

// Undoes what offerNextPuzzle does to the same button: picture, half turn and listener.
void FindWordScript::useCheckButtonToCheck(bool firstLevel)
{
    if (!checkButton) return;
    Node& button = checkButton->node();
    if (auto* image = button.get<Image>()) image->picture = checkButtonPicture;
    button.setLocalEuler({0, 0, 0});
    // Without this, one press would also run the listeners of earlier puzzles.
    checkButton->removeAllListeners();
    checkButton->addListener(whileAlive([this, firstLevel] {
        playButtonClick();
        judgement = start(firstLevel ? checkWordsLevel1() : checkWordsLevel2());
    }));
}

}  // namespace chitayka
