/*
 * Runs the voice panel apart from the recording itself. A press on a board cell opens a letter,
 * which fills items_ with its recordings, and choose picks one of them by index in item_. The
 * buttons then play, keep, delete or record for that item, and showControls works out from item_,
 * take_ and the kept recordings which buttons stand. take_, recording_ and guided_ are shared with
 * the recording methods, so any change to them has to be followed by a fresh showControls where
 * the buttons depend on it. Parts absent from the layout are skipped.
 */
#include "parents/voice/parent_voice_script.hpp"

#include <algorithm>

#include "parents/voice/voice_lines.hpp"
#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "shell/constants.hpp"

namespace chitayka {

namespace {

const std::string kParentsScreen = "Parents";
const std::string kMarkName = "Mark";

// The letters of the board, consonants first, in the syllables game's order.
std::vector<std::string> boardLetters()
{
    // Cell i of the board stands for letter i of this list, both when the labels are filled and
    // when the marks are set, so the layout and the two tables have to agree on the order.
    std::vector<std::string> letters = Constants::consonants;
    letters.insert(letters.end(), Constants::vowels.begin(), Constants::vowels.end());
    return letters;
}

void setMark(Node& cell, bool recorded)
{
    if (Node* mark = cell.find(kMarkName)) mark->setActive(recorded);
}

Text* labelOf(Node& cell) { return cell.findInSubtree<Text>(); }

}  // namespace

void ParentVoiceScript::bindFields(FieldBinder& binder)
{
    GameController::bindFields(binder);
    binder.component("VoiceSwitch", VoiceSwitch);
    binder.node("board", board);
    binder.node("letterPanel", letterPanel);
    binder.node("letterText", letterText);
    binder.node("itemsGrid", itemsGrid);
    binder.node("itemText", itemText);
    binder.component("samplePlay", samplePlay);
    binder.component("recordButton", recordButton);
    binder.component("minePlay", minePlay);
    binder.component("keepButton", keepButton);
    binder.component("againButton", againButton);
    binder.component("deleteButton", deleteButton);
    binder.component("guidedButton", guidedButton);
    binder.node("meter", meter);
    binder.node("statusText", statusText);
    binder.color("consonantColor", consonantColor);
    binder.color("vowelColor", vowelColor);
    binder.color("chosenColor", chosenColor);
}

void ParentVoiceScript::onStart()
{
    // Level 0 is the board and level 1 an open letter; backAction tells them apart by the same
    // numbers.
    setUpBackButton(0);
    fillBoard();
    wireControls();
    if (VoiceSwitch) {
        // Set before it is wired, so that opening the panel stores nothing.
        VoiceSwitch->setIsOnWithoutNotify(engine().parentVoice().isOn());
        VoiceSwitch->addListener(whileAlive([this](bool on) {
            playButtonClick();
            engine().parentVoice().setOn(on);
        }));
    }
    if (letterPanel) letterPanel->setActive(false);
    showMeter(0);
}

void ParentVoiceScript::backAction(int level)
{
    if (level == 1) {
        closeLetter();
        return;
    }
    const auto& list = screens().screenList();
    if (std::find(list.begin(), list.end(), kParentsScreen) != list.end()) {
        screens().load(kParentsScreen);
        return;
    }
    GameController::backAction(level);
}

// --- the board ---

void ParentVoiceScript::fillBoard()
{
    if (!board) return;
    std::vector<std::string> letters = boardLetters();
    // Spare cells or spare letters are left alone when the layout and the tables differ in size.
    size_t cells = std::min(board->childCount(), letters.size());
    for (size_t i = 0; i < cells; ++i) {
        Node& cell = *board->child(i);
        // The listener below keeps its own copy, since the list of letters is gone by the time of
        // a press.
        const std::string letter = letters[i];
        if (Text* label = labelOf(cell)) {
            label->text = letter;
            label->color = isVowelLetter(letter) ? vowelColor : consonantColor;
        }
        // Listeners are added without clearing old ones, so this is to run once per screen; a
        // second call would open a letter twice on one press.
        if (auto* button = cell.get<Button>())
            button->addListener(whileAlive([this, letter] {
                playButtonClick();
                openLetter(letter);
            }));
    }
    markBoard();
}

void ParentVoiceScript::markBoard()
{
    if (!board) return;
    std::vector<std::string> letters = boardLetters();
    ParentVoice& voice = engine().parentVoice();
    for (size_t i = 0; i < std::min(board->childCount(), letters.size()); ++i) {
        bool recorded = false;
        // One recording is enough to mark the letter. Asking for the first name alone will do,
        // because keepTake reports success only when the take is stored under every name of the
        // item.
        for (const VoiceItem& item : voiceItemsOf(letters[i])) recorded = recorded || voice.has(item.names.front());
        setMark(*board->child(i), recorded);
    }
}

// Builds the letter's list before anything reads it: fillItems lays items_ out in the cells, then
// choose sets item_ and repaints them, since until then item_ still belongs to the letter before.
void ParentVoiceScript::openLetter(const std::string& letter)
{
    letter_ = letter;
    items_.clear();
    // Only what the game plays: a syllable it never says has nothing packaged to stand in for.
    for (VoiceItem& item : voiceItemsOf(letter))
        if (engine().backend().readPackagedSound(item.names.front())) items_.push_back(std::move(item));
    take_.clear();
    guided_ = false;
    if (board) board->setActive(false);
    if (letterPanel) letterPanel->setActive(true);
    if (letterText)
        if (Text* label = labelOf(*letterText)) {
            label->text = letter;
            label->color = isVowelLetter(letter) ? vowelColor : consonantColor;
        }
    // A vowel has at most two recordings, its own sound and the slow one, so it never gets the
    // guided walk; a consonant with its own sound and two packaged syllables has three and does.
    if (guidedButton) guidedButton->node().setActive(items_.size() > 2);
    fillItems();
    // With nothing packaged the index is -1, chosen() gives null and the item's buttons are
    // hidden.
    choose(items_.empty() ? -1 : 0);
    say(voice_lines::kChoose);
    setUpBackButton(1);
}

void ParentVoiceScript::closeLetter()
{
    // Stopping the routine keeps record() from reaching its own close, so the microphone is closed
    // here. recording_ is set only once a capture device was found, which is why the pointer is
    // not checked.
    stopAllRoutines();
    if (recording_) engine().backend().soundCapture()->close();
    recording_ = held_ = guided_ = false;
    take_.clear();
    letter_.clear();
    // items_ stays filled, but with this index chosen() gives null.
    item_ = -1;
    if (letterPanel) letterPanel->setActive(false);
    if (board) board->setActive(true);
    // Recordings may have been kept or deleted while the letter was open.
    markBoard();
    showMeter(0);
    setUpBackButton(0);
}

// --- the letter's recordings ---

void ParentVoiceScript::fillItems()
{
    if (!itemsGrid) return;
    for (size_t i = 0; i < itemsGrid->childCount(); ++i) {
        Node& cell = *itemsGrid->child(i);
        bool used = i < items_.size();
        // Cells beyond the letter's recordings are hidden, as the grid is shared by all letters.
        cell.setActive(used);
        if (!used) continue;
        if (Text* label = labelOf(cell)) label->text = items_[i].label;
        if (auto* button = cell.get<Button>()) {
            // The cells are used again for each letter; without this, a press would also run the
            // listeners of letters opened before.
            button->removeAllListeners();
            int index = static_cast<int>(i);
            button->addListener(whileAlive([this, index] {
                // Changing the item in the middle of a recording would leave the finished take to
                // be kept under the wrong one.
                if (recording_) return;
                playButtonClick();
                // Picking an item by hand ends the guided walk, so the next kept take does not
                // move on.
                guided_ = false;
                choose(index);
                say(voice_lines::kHold);
            }));
        }
    }
    markItems();
}

void ParentVoiceScript::markItems()
{
    if (!itemsGrid) return;
    ParentVoice& voice = engine().parentVoice();
    for (size_t i = 0; i < std::min(itemsGrid->childCount(), items_.size()); ++i) {
        Node& cell = *itemsGrid->child(i);
        setMark(cell, voice.has(items_[i].names.front()));
        if (auto* background = cell.get<Image>())
            background->color = static_cast<int>(i) == item_ ? chosenColor : Color{1, 1, 1, 1};
    }
}

void ParentVoiceScript::choose(int item)
{
    item_ = item;
    // A take belongs to the item it was spoken for, so it goes when the choice changes.
    take_.clear();
    if (itemText)
        if (Text* label = labelOf(*itemText)) label->text = chosen() ? chosen()->label : "";
    markItems();
    showControls();
}

const VoiceItem* ParentVoiceScript::chosen() const
{
    // Points into items_, so the result holds only until another letter is opened.
    return item_ >= 0 && item_ < static_cast<int>(items_.size()) ? &items_[static_cast<size_t>(item_)] : nullptr;
}

// Keep and again stand only while a take waits; delete only where something is kept.
void ParentVoiceScript::showControls()
{
    // With a take waiting over a kept recording, keep, again and mine are shown and delete is
    // hidden; once the take is kept, delete returns and keep and again go.
    bool kept = chosen() && engine().parentVoice().has(chosen()->names.front());
    auto show = [](const Ref<Button>& button, bool shown) {
        if (button) button->node().setActive(shown);
    };
    show(keepButton, hasTake());
    show(againButton, hasTake());
    show(deleteButton, kept && !hasTake());
    show(minePlay, kept || hasTake());
    show(samplePlay, chosen() != nullptr);
    show(recordButton, chosen() != nullptr);
}

// --- playing ---

void ParentVoiceScript::playSample()
{
    // The packaged recording itself, whatever the parent recorded in its place.
    if (const VoiceItem* item = chosen()) play(engine().backend().readPackagedSound(item->names.front()));
}

void ParentVoiceScript::playMine()
{
    // The waiting take comes before the kept recording. finishTake relies on this: it fills take_
    // and then calls here to let the parent hear it.
    if (hasTake()) return play(makeClip(ParentVoice::kClipPrefix + std::string("take"), take_));
    if (const VoiceItem* item = chosen()) play(engine().parentVoice().recorded(item->names.front()));
}

// Heard whatever the game's sound switches say: a parent asked for it.
void ParentVoiceScript::play(const SoundClip& clip) { audio().playOneShot(clip, 1); }

void ParentVoiceScript::say(const std::string& line)
{
    if (statusText)
        if (Text* label = labelOf(*statusText)) label->text = line;
}

void ParentVoiceScript::showMeter(float level)
{
    if (!meter || meter->childCount() == 0) return;
    Node& bar = *meter->child(0);
    // A level of 0.25 in a meter 400 wide makes the bar 100 wide.
    bar.rect().sizeDelta.x = std::clamp(level, 0.0f, 1.0f) * meter->rectSize().x;
}

void ParentVoiceScript::wireControls()
{
    auto wire = [this](const Ref<Button>& button, void (ParentVoiceScript::*action)()) {
        if (!button) return;
        button->addListener(whileAlive([this, action] {
            // One guard for all these buttons: none of them may change take_ or item_ while a
            // recording runs.
            if (recording_) return;
            playButtonClick();
            (this->*action)();
        }));
    };
    wire(samplePlay, &ParentVoiceScript::playSample);
    wire(minePlay, &ParentVoiceScript::playMine);
    wire(keepButton, &ParentVoiceScript::keepTake);
    wire(againButton, &ParentVoiceScript::recordAgain);
    wire(deleteButton, &ParentVoiceScript::deleteKept);
    wire(guidedButton, &ParentVoiceScript::startGuided);
    // The record button needs both press and release, and the release arrives while recording_ is
    // true, so it goes round the guard above; holdRecord does its own checks.
    if (recordButton) recordButton->addHoldListener(whileAlive([this](bool down) { holdRecord(down); }));
}

}  // namespace chitayka
