/*
 * Plays the syllable game as a child would, by taps and keys, and compares what is heard and shown
 * with the recordings, vowels and pictures due to each mode and consonant. The tests share one
 * pattern: a mode is chosen, a consonant pressed, and time moved on by watch or advance, while
 * watch pairs each syllable with the vowel on the tile. Where exact sounds matter, a test notes
 * heardSoFar before an action and judges what was added after that mark. The run gives its vowels
 * in an order of its own, so tests compare sets or read the order from the game's
 * constant_letters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "letters_fixture.hpp"
#include "shell/singleton.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::Syllable;
using Vowels = std::vector<std::string>;

const std::string kLetters = "Sounds/LetterSounds/alphabet/";
const std::string kPairs = "Sounds/LetterSounds/ConsonantVowelRus/";
constexpr double kStep = 2.5;

const Vowels kAllVowels{"А", "Е", "Ё", "И", "О", "У", "Ы", "Э", "Ю", "Я"};

// How each vowel is written in the names of the recordings.
const std::map<std::string, std::string> kVowelFile{
    {"А", "а"}, {"Е", "е"}, {"Ё", "ее"}, {"И", "и"}, {"О", "о"},
    {"У", "у"}, {"Ы", "ы"}, {"Э", "э"},  {"Ю", "ю"}, {"Я", "я"},
};

// A set drops order and repeats, so this comparison alone would accept a vowel spoken twice; tests
// that must rule that out check the count as well.
std::set<std::string> asSet(const Vowels& vowels) { return {vowels.begin(), vowels.end()}; }

class SyllablePlayer : public testing::LettersScreen {
protected:
    // A consonant pressed on the board, then the whole automatic run over its vowels.
    std::vector<Syllable> playWholeRun(int mode, const std::string& consonant)
    {
        // The mode comes first, because the press on the board starts the run at once.
        chooseMode(mode);
        pressConsonant(consonant);
        // Lasts 25.3 s. The first syllable comes within 0.3 s and the tenth 22.5 s after it, so a
        // run of ten is over by 22.8 s and an unwanted eleventh would still be caught.
        return watch(0.3 + kStep * 10, vowelTile(mode));
    }
    // Presses of the manual step while paused; each one's syllable with the vowel it showed.
    std::vector<Syllable> pauseAndStep(int mode, int steps)
    {
        // Does not pause by itself: the caller taps PlayPauseToggle first, otherwise the automatic
        // run would go on between the steps.
        std::vector<Syllable> heard;
        for (int i = 0; i < steps; ++i) {
            size_t before = heardSoFar();
            tap(game().nextButton.get());
            // The tap adds its own click to the list, which isSpoken filters out. The vowel is
            // read after the tap, so it is the one the step has brought up.
            for (size_t j = before; j < heardSoFar(); ++j)
                if (const auto& sound = backend.heardWhole()[j]; isSpoken(sound.clip))
                    heard.push_back({vowelTile(mode).text, sound.clip, sound.time});
        }
        return heard;
    }
    // The clip of a vowel–consonant syllable, joined as it is heard.
    std::vector<float> joined(const std::string& vowel, const std::string& consonant) const
    {
        // A copy of the vowel's samples, so appending the consonant leaves the packaged clip as it
        // was. For "А" and "б" the result is all of а followed by all of б, with no gap.
        std::vector<float> samples = packaged(kLetters + kVowelFile.at(vowel))->samples;
        SoundClip tail = packaged(kLetters + consonant);
        samples.insert(samples.end(), tail->samples.begin(), tail->samples.end());
        return samples;
    }
    void expectStepsOf(const std::vector<Syllable>& run, double seconds)
    {
        // Starts at the second syllable, so a run of none or one passes with nothing compared.
        // Callers assert the length of the run before they rely on this.
        for (size_t i = 1; i < run.size(); ++i) EXPECT_NEAR(run[i].time - run[i - 1].time, seconds, 1e-6) << i;
    }
    std::vector<std::string> picturesShown() const
    {
        std::vector<std::string> shownPictures;
        // Empty slots and pictures hidden by themselves or by a parent are passed over; the rest
        // keep the order of their slots.
        for (const NodeRef& slot : game().letterImages)
            if (slot && slot->activeInHierarchy()) shownPictures.push_back(slot->get<Image>()->picture.path);
        return shownPictures;
    }
};

// The mode is a plain number: 2 is compared with kConsonantVowel in the test and takes ready
// recordings, while 1 takes the branch of joined clips. Pictures, unlike vowels, are compared in
// order.
struct RunOfB {
    const char* name;
    int mode;
    Vowels vowels;  // in any order
    std::vector<std::string> pictures;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const RunOfB& c, std::ostream* out) { *out << c.name; }

class WholeRunOfB : public SyllablePlayer, public ::testing::WithParamInterface<RunOfB> {};

// Б from the board press to the next-letter button: every syllable heard as its
// vowel appears, 2.5 s apart, from the recordings its mode names.
TEST_P(WholeRunOfB, SpeaksEverySyllableAsItsVowelAppears)
{
    const RunOfB& c = GetParam();
    chooseMode(c.mode);
    // Marked after the mode is chosen, so that the list compared below holds the sounds of the
    // board press and nothing earlier.
    size_t beforePress = heardSoFar();
    pressConsonant("Б");
    EXPECT_EQ(heardSince(beforePress), (std::vector<std::string>{kClick, kLetters + "б"}));
    EXPECT_EQ(consonantTile(c.mode).text, "Б");

    std::vector<Syllable> run = watch(0.3 + kStep * 10, vowelTile(c.mode));
    // The count and the set together prove that no vowel is repeated: ten syllables can match a
    // set of ten vowels only if all differ. With eight vowels the run is over by 17.8 s, and the
    // remaining 7.5 s must stay silent.
    ASSERT_EQ(run.size(), c.vowels.size());
    EXPECT_EQ(asSet(vowelsOf(run)), asSet(c.vowels)) << "each vowel once";
    expectStepsOf(run, kStep);
    for (const Syllable& syllable : run) {
        if (c.mode == kConsonantVowel) {
            // The number in the name is the consonant's place in the list, counted from 0. Б with
            // Ё is therefore "0_ее".
            EXPECT_EQ(syllable.clip->name, kPairs + "0_" + kVowelFile.at(syllable.vowel));
        } else {
            EXPECT_EQ(syllable.clip->name, "Combine");
            // Every joined clip carries the same name, so only its samples can tell which syllable
            // was really spoken.
            EXPECT_EQ(syllable.clip->samples, joined(syllable.vowel, "б")) << syllable.vowel << "Б";
        }
    }
    EXPECT_TRUE(shown(game().nextLetterButton.get()));
    EXPECT_EQ(picturesShown(), c.pictures);

    // Red behind the vowel, blue behind the consonant, in either mode.
    Color vowelBackground = vowelTile(c.mode).node().parent()->get<Image>()->color;
    // The tile is the text itself; the colour belongs to the Image on its parent node. Comparing
    // red with blue leaves the exact shades free to change.
    Color consonantBackground = consonantTile(c.mode).node().parent()->get<Image>()->color;
    EXPECT_GT(vowelBackground.r, vowelBackground.b);
    EXPECT_GT(consonantBackground.b, consonantBackground.r);
}

// The last argument makes each case's name the end of its test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, WholeRunOfB,
    ::testing::Values(RunOfB{"ConsonantVowelAllTenWithPictures", 2, kAllVowels,
                             {"ImagesLetter/1_0", "ImagesLetter/1_1", "ImagesLetter/1_2"}},
                      RunOfB{"VowelConsonantEightWithoutPictures", 1, {"А", "И", "О", "У", "Ы", "Э", "Ю", "Я"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A child mashing the board: the first press opens the player, and the presses
// that follow while it opens and folds the board away do nothing at all.
TEST_F(SyllablePlayer, MashingTheBoardStartsOneRunOnly)
{
    chooseMode(kConsonantVowel);
    size_t before = heardSoFar();
    // Presses follow one another without waiting for the board to fold away, so twenty of them
    // land while the player is opening.
    for (const std::string& consonant : Constants::consonants) pressConsonant(consonant);  // 21 taps in 0.7 s
    advance(10);

    std::vector<std::string> clicks, board, syllables;
    std::vector<double> syllableTimes;
    // Sorts the sounds into three heaps. Whatever is neither a click nor a syllable falls into
    // board, so an unexpected sound of any kind breaks the check for a lone Б.
    for (size_t i = before; i < heardSoFar(); ++i) {
        const std::string& name = backend.heardWhole()[i].clip->name;
        if (name == kClick) clicks.push_back(name);
        else if (name.rfind(kPairs, 0) == 0) {
            syllables.push_back(name);
            syllableTimes.push_back(backend.heardWhole()[i].time);
        } else board.push_back(name);
    }
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(board, std::vector<std::string>{kLetters + "б"});
    // The taps and the wait make 10.7 s. Five syllables span 4 × 2.5 = 10 s, and a sixth would
    // need 12.5 s after the first. A second run started by a later tap would add more.
    ASSERT_EQ(syllables.size(), 5u) << "one every 2.5 s";
    for (size_t i = 0; i < syllables.size(); ++i) {
        EXPECT_EQ(syllables[i].rfind(kPairs + "0_", 0), 0u) << syllables[i] << " is no syllable of Б";
        if (i > 0) {
            EXPECT_NEAR(syllableTimes[i] - syllableTimes[i - 1], kStep, 1e-6) << i;
        }
    }
    EXPECT_EQ(consonantTile(kConsonantVowel).text, "Б");
}

TEST_F(SyllablePlayer, ShortIInConsonantVowelModeHasThreeVowelsNoPicturesAndLeadsToK)
{
    chooseMode(kConsonantVowel);
    size_t beforePress = heardSoFar();
    pressConsonant("Й");
    EXPECT_EQ(heardSince(beforePress), (std::vector<std::string>{kClick, kLetters + "й"})) << "the board's own Й";
    // Waits 7.8 s: the three vowels are out by 5.3 s, and one more step leaves room for a fourth
    // to show itself.
    std::vector<Syllable> run = watch(0.3 + kStep * 3, vowelTile(kConsonantVowel));
    EXPECT_EQ(asSet(vowelsOf(run)), asSet({"А", "Е", "О"}));
    for (const Syllable& syllable : run) EXPECT_EQ(syllable.clip->name, kPairs + "6_" + kVowelFile.at(syllable.vowel));
    // Й has no picture set, so the slots must stay hidden rather than show those of a neighbour.
    EXPECT_TRUE(picturesShown().empty());

    tap(game().nextLetterButton.get());
    EXPECT_EQ(consonantTile(kConsonantVowel).text, "К");
    // A tenth of a second is enough here, since the player is already open and К starts with its
    // first syllable straight away.
    std::vector<Syllable> next = watch(0.1, vowelTile(kConsonantVowel));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].clip->name, kPairs + "7_" + kVowelFile.at(next[0].vowel));
    // The pictures must come back after a consonant that had none.
    EXPECT_EQ(picturesShown().size(), 3u);
}

// The vowel–Й syllables have recordings of their own, in the automatic run and the manual step alike.
TEST_F(SyllablePlayer, ShortIInVowelConsonantModeSpeaksTheRecordedSyllables)
{
    chooseMode(kVowelConsonant);
    pressConsonant("Й");
    // Long enough for the first syllable but not for the second, so the pause that follows leaves
    // nine vowels for the manual steps: 1 + 9 = 10.
    std::vector<Syllable> heard = watch(0.3, vowelTile(kVowelConsonant));
    ASSERT_EQ(heard.size(), 1u);
    tap(game().PlayPauseToggle.get());
    std::vector<Syllable> steps = pauseAndStep(kVowelConsonant, 9);
    heard.insert(heard.end(), steps.begin(), steps.end());

    EXPECT_EQ(asSet(vowelsOf(heard)), asSet(kAllVowels));
    for (const Syllable& syllable : heard)
        EXPECT_EQ(syllable.clip->name, kLetters + "6/6_" + kVowelFile.at(syllable.vowel));
}

TEST_F(SyllablePlayer, APauseAfterTheThirdVowelRestartsFromTheFirstInTheSameOrder)
{
    chooseMode(kConsonantVowel);
    pressConsonant("М");
    // Syllables fall at about 0, 2.5 and 5 s after the opening; 5.3 s takes in the third and stops
    // well short of the fourth at 7.5 s.
    std::vector<Syllable> firstThree = watch(0.3 + kStep * 2, vowelTile(kConsonantVowel));
    ASSERT_EQ(firstThree.size(), 3u);

    tap(game().PlayPauseToggle.get());
    EXPECT_TRUE(shown(game().nextButton.get()));
    EXPECT_TRUE(watch(kStep * 4, vowelTile(kConsonantVowel)).empty()) << "paused, nothing more is heard";

    tap(game().PlayPauseToggle.get());
    EXPECT_FALSE(shown(game().nextButton.get()));
    // Ten syllables again, counted from the first vowel: had the run gone on from the fourth,
    // seven would be heard.
    std::vector<Syllable> again = watch(kStep * 10, vowelTile(kConsonantVowel));
    ASSERT_EQ(again.size(), 10u);
    Vowels order = vowelsOf(again);
    // The same first three vowels show that the restart keeps the list and does not shuffle it
    // anew.
    EXPECT_EQ(Vowels(order.begin(), order.begin() + 3), vowelsOf(firstThree));
    EXPECT_EQ(order, game().constant_letters);
    expectStepsOf(again, kStep);
    EXPECT_TRUE(shown(game().nextLetterButton.get()));
}

TEST_F(SyllablePlayer, StepsWhilePausedWalkTheListAndAStepOnTheLastVowelChangesNothing)
{
    chooseMode(kConsonantVowel);
    pressConsonant("Ж");
    std::vector<Syllable> first = watch(0.3, vowelTile(kConsonantVowel));
    ASSERT_EQ(first.size(), 1u);
    tap(game().PlayPauseToggle.get());

    // Ж has six vowels in this mode. The automatic run has spoken one, so five steps bring the
    // list exactly to its end.
    std::vector<Syllable> steps = pauseAndStep(kConsonantVowel, 5);
    Vowels walked = vowelsOf(first);
    for (const Syllable& s : steps) walked.push_back(s.vowel);
    EXPECT_EQ(walked, game().constant_letters) << "the steps go on from the vowel shown";
    for (const Syllable& s : steps) EXPECT_EQ(s.clip->name, kPairs + "4_" + kVowelFile.at(s.vowel));
    EXPECT_TRUE(shown(game().nextLetterButton.get())) << "the last vowel is reached";

    std::string lastVowel = vowelTile(kConsonantVowel).text;
    size_t before = heardSoFar();
    // On the last vowel the button still clicks, but it neither wraps round to the first vowel nor
    // repeats the syllable.
    tap(game().nextButton.get());
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_EQ(vowelTile(kConsonantVowel).text, lastVowel);
}

// After Щ the next-letter button ends the game, without its click.
TEST_F(SyllablePlayer, AGameBegunAtShEndsAfterShchWithTheEndPanel)
{
    std::vector<Syllable> sh = playWholeRun(kConsonantVowel, "Ш");
    EXPECT_EQ(sh.size(), 6u);

    size_t before = heardSoFar();
    tap(game().nextLetterButton.get());
    // Read straight after the tap, before any time passes, so the first syllable of Щ is not in
    // the list yet.
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick}) << "the next consonant is not spoken";
    EXPECT_EQ(consonantTile(kConsonantVowel).text, "Щ");
    std::vector<Syllable> shch = watch(kStep * 6, vowelTile(kConsonantVowel));
    ASSERT_EQ(shch.size(), 6u);
    // Щ is the last of the 21 consonants, hence 20 when counted from 0.
    EXPECT_EQ(shch[0].clip->name, kPairs + "20_" + kVowelFile.at(shch[0].vowel));
    // Reaching the last vowel of the last consonant is not the end yet; the panel waits for one
    // more press.
    EXPECT_EQ(Singleton::instance->newEndPanel.get(), nullptr);

    before = heardSoFar();
    tap(game().nextLetterButton.get());
    // Gives the panel time to grow to its full size, which is checked below. The silence is
    // checked over this whole stretch, not just the tap.
    advance(0.6);
    EXPECT_TRUE(heardSince(before).empty());
    Node* panel = Singleton::instance->newEndPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->find("pppp/Text")->get<Text>()->text, "Поздравляю!\nТы закончил уровень Слоги!");
    EXPECT_FLOAT_EQ(panel->localScale().x, 1);
    EXPECT_NE(std::find(backend.logs().begin(), backend.logs().end(), "Закончилось"), backend.logs().end());
}

}  // namespace
}  // namespace chitayka

namespace chitayka {
namespace {

// Each run heard goes into the record of play once the next one starts: its consonant,
// its mode and how far it went.
TEST_F(SyllablePlayer, EachRunHeardIsRecordedWithHowFarItWent)
{
    playWholeRun(kConsonantVowel, "Б");
    // All ten vowels have been heard by now, yet the run counts as open while the player still
    // shows it.
    std::vector<SyllableRunRecord> runs = engine->playRecords().recordsSince(0).syllableRuns;
    EXPECT_TRUE(runs.empty()) << "the run is written when it is over";
    // Leaves the player by the Back key. The frame lets the queued key be handled, and the wait
    // lets the board return so that the next consonant can be pressed.
    auto back = [this] {
        engine->queueKey({KeyEvent::Key::Back, {}});
        frame();
        advance(1.6);
    };
    back();
    pressConsonant("В");
    advance(0.3 + kStep * 2);
    // No third run begins after this, so leaving by Back must be enough to write the record of В.
    back();
    runs = engine->playRecords().recordsSince(0).syllableRuns;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].consonant, "Б");
    EXPECT_EQ(runs[0].mode, "БА");
    // Counts the vowels reached: all ten of Б, and for В the three that fit into 5.3 s.
    EXPECT_EQ(runs[0].reached, 10);
    EXPECT_EQ(runs[1].consonant, "В");
    EXPECT_EQ(runs[1].reached, 3);
    EXPECT_LT(runs[0].when, runs[1].when);
}

}  // namespace
}  // namespace chitayka
