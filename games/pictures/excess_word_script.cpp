#include "games/pictures/excess_word_script.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "platform/services/random.hpp"
#include "shell/constants.hpp"
#include "shell/json_helper.hpp"

namespace chitayka {

namespace {

// Marks the odd word while the words are put together; never shown.
const std::string kOddTag = ":wrong";
// A word button is named after what it holds: "wrong" the odd word, "true" a word of the group.
const std::string kOddWordName = "wrong";
const std::string kGroupWordName = "true";
constexpr const char* kLabelName = "Text";
// Longer than the gap between the taps of a double tap, short beside reading a word.
constexpr float kNewWordsSettleSeconds = 0.3f;

// A set as practice knows it: the first word of each of its groups.
std::string keyOf(const WordsSet& set)
{
    std::string key;
    for (const auto* group : {&set.word1, &set.word2, &set.word3, &set.word4})
        key += (key.empty() ? "" : ",") + (group->empty() ? std::string() : group->front());
    return key;
}

// The layout's sets: a plain JSON array of sets; anything else gives none.
std::vector<WordsSet> setsOf(const std::string& json)
{
    if (json.empty()) return {};
    try {
        return nlohmann::json::parse(json).get<std::vector<WordsSet>>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

}  // namespace

void ExcessWordScript::bindFields(FieldBinder& binder)
{
    GameController::bindFields(binder);
    binder.textResource("wordSetAsset", wordSetAsset, wordSetFile_);
    binder.json("wordsSetList", layoutSets_);
    binder.node("textPanel", textPanel);
    binder.component("sun", sun);
}

std::vector<std::string> ExcessWordScript::reasonsNotToOpen() const
{
    if (!setsOf(layoutSets_).empty()) return {};
    ListReading<WordsSet> reading = readSets();
    return reading.nothingUsable() ? reading.problems : std::vector<std::string>();
}

void ExcessWordScript::onStart()
{
    setUpBackButtonToMenu();
    wordsSetList = setsOf(layoutSets_);
    setUpList();
    allSets_ = wordsSetList;
    std::vector<std::string> keys;
    for (const WordsSet& set : allSets_) keys.push_back(keyOf(set));
    practice_.begin(engine(), keys);
    setUpWords();
}

// A set is shown only on as many buttons as its groups have words.
ListReading<WordsSet> ExcessWordScript::readSets() const
{
    size_t wordButtons = textPanel ? textPanel->childCount() : 0;
    return JsonHelper::readList<WordsSet>(wordSetFile_, wordSetAsset,
                                          [wordButtons](const WordsSet& set) { return misfitOfSet(set, wordButtons); });
}

// A set that the buttons cannot show is left out, with a log line, rather than leave the child blank buttons
// or no odd word to find.
void ExcessWordScript::setUpList()
{
    for (WordsSet& set : usableRecords(readSets())) wordsSetList.push_back(std::move(set));
    Constants::Shuffle(wordsSetList);
}

void ExcessWordScript::putPracticeSetFirst()
{
    std::optional<std::string> key = practice_.next();
    wordsSetList.erase(std::remove_if(wordsSetList.begin(), wordsSetList.end(),
                                      [&](const WordsSet& set) { return !key || keyOf(set) == *key; }),
                       wordsSetList.end());
    if (!key) return;
    auto asked = std::find_if(allSets_.begin(), allSets_.end(), [&](const WordsSet& set) { return keyOf(set) == *key; });
    if (asked != allSets_.end()) wordsSetList.insert(wordsSetList.begin(), *asked);
}

void ExcessWordScript::setUpWords()
{
    if (practice_.on()) putPracticeSetFirst();
    if (wordsSetList.empty()) {
        if (singleton) singleton->createAndShowEndPanel();
        return;
    }
    askedSet_ = keyOf(wordsSetList.front());
    std::vector<std::string> words = wordsToShow(wordsSetList.front());
    for (const std::string& word : words)
        if (word.find(kOddTag) != std::string::npos) playLog_.asked(engine(), word.substr(0, word.find(':')));
    if (textPanel) {
        for (size_t i = 0; i < textPanel->childCount(); ++i)
            showWord(*textPanel->child(i), i < words.size() ? words[i] : std::string());
    }
    wordsSetList.erase(wordsSetList.begin());
}

std::vector<std::string> ExcessWordScript::wordsToShow(const WordsSet& set)
{
    std::vector<std::vector<std::string>> groups{set.word1, set.word2, set.word3, set.word4};
    Constants::Shuffle(groups);
    auto shown = static_cast<size_t>(random().range(0, static_cast<int>(groups.size())));
    std::vector<std::string> words = groups[shown];
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(shown));

    Constants::Shuffle(words);
    if (!words.empty()) words.erase(words.begin());  // one word of the group stays out

    const std::vector<std::string>& other = groups[static_cast<size_t>(random().range(0, static_cast<int>(groups.size())))];
    if (!other.empty()) words.push_back(other[static_cast<size_t>(random().range(0, static_cast<int>(other.size())))] + kOddTag);
    Constants::Shuffle(words);
    return words;
}

void ExcessWordScript::showWord(Node& wordButton, const std::string& word)
{
    Node* labelNode = wordButton.find(kLabelName);
    Text* label = labelNode ? labelNode->get<Text>() : nullptr;
    bool odd = word.find(kOddTag) != std::string::npos;
    wordButton.setName(odd ? kOddWordName : kGroupWordName);
    if (label) label->text = odd ? word.substr(0, word.find(':')) : word;
    if (auto* button = wordButton.get<Button>()) {
        button->removeAllListeners();
        Ref<Button> pressed(button);
        Ref<Text> shownIn(label);
        button->addListener(whileAlive([this, pressed, shownIn] { wordPressed(pressed, shownIn); }));
    }
}

void ExcessWordScript::wordPressed(Ref<Button> pressed, Ref<Text> label)
{
    if (!pressed) return;
    if (pressed->node().name() == kGroupWordName) {
        playLog_.answer(engine(), false);
        if (sun) sun->setTrigger("wrong");
        if (soundManager) soundManager->playWrong();
        pressed->removeAllListeners();  // safe here: a press runs a copy of the handlers
        if (label) label->text.clear();
        return;
    }
    if (pressed->node().name() == kOddWordName) {
        playLog_.answer(engine(), true);
        practice_.answered(engine(), askedSet_, playLog_.missed());
        if (soundManager) soundManager->playCorrect();
        setUpWords();
        start(letNewWordsSettle());
        if (sun) sun->setTrigger("right");
    }
}

Routine ExcessWordScript::letNewWordsSettle()
{
    setWordsTakeTouches(false);
    co_await wait(kNewWordsSettleSeconds);
    setWordsTakeTouches(true);
}

void ExcessWordScript::setWordsTakeTouches(bool take)
{
    if (!textPanel) return;
    for (auto& wordButton : textPanel->children())
        if (auto* button = wordButton->get<Button>()) button->interactable = take;
}

}  // namespace chitayka
