// The parents' screen after a child's session: the menu's button, the gate, and the
// four pictures showing that session's days, games, consonants and hard words; then
// what a parent may do there: erase the records after a confirmation, export them,
// switch practice on and off, and leave.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parents_fixture.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka::testing {
namespace {

// What the games' hooks write while a child plays: each answer as it is given and
// each screen's visit as it is left, stamped by the engine's wall clock.
class SessionHooks {
public:
    SessionHooks(PlayRecordStore& store, WallMillis start) : store_(store), now_(start) {}

    struct Answer {
        const char* item;
        bool right;
    };
    void playGame(const char* screen, double minutes, std::vector<Answer> answers)
    {
        WallMillis start = now_;
        auto step = static_cast<WallMillis>(minutes * 60000 / static_cast<double>(answers.size() + 1));
        for (const Answer& answer : answers) {
            now_ += step;
            store_.addAnswer({screen, 1, answer.item, answer.right, static_cast<double>(step) / 1000, now_});
        }
        leave(screen, start, minutes);
    }
    void hearSyllables(const char* consonant, int reached, double minutes)
    {
        WallMillis start = now_;
        store_.addSyllableRun({consonant, "consonantVowel", reached, now_ + 1000});
        leave("Letters", start, minutes);
    }

private:
    void leave(const char* screen, WallMillis start, double minutes)
    {
        now_ = start + static_cast<WallMillis>(minutes * 60000);
        store_.addVisit({screen, start, minutes * 60});
    }

    PlayRecordStore& store_;
    WallMillis now_;
};

bool nearly(Color a, Color b)
{
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

class ParentsScreen : public ParentsFixture {
protected:
    // Three days ago a little of the sun game; today, half an hour before noon, wrong
    // answers in it and in the odd-word game, and the syllables of Ж heard.
    void playASession()
    {
        SessionHooks earlier(records, kNoon - 3 * kDay);
        earlier.playGame("FindImage", 3, {{"кот", true}});
        SessionHooks today(records, kNoon - 30 * kMinute);
        today.playGame("FindImage", 6,
                       {{"жук", false}, {"жук", false}, {"жук", true}, {"кот", true}, {"шар", false}, {"шар", true}});
        today.playGame("ExcessWord", 4, {{"щука", false}, {"щука", false}, {"щука", false}, {"лиса", true}, {"дом", true}});
        today.hearSyllables("ж", 10, 2);
    }
    // The consonant board's cell that shows `letter`.
    Node* cellOf(const std::string& letter) const
    {
        for (const auto& cell : parents().boardChart->children())
            if (Node* shown = cell->find("Letter"); shown && shown->get<Text>()->text == letter) return cell.get();
        return nullptr;
    }
    int recordCount() const
    {
        PlayRecords all = records.recordsSince(0);
        return static_cast<int>(all.answers.size() + all.syllableRuns.size() + all.visits.size());
    }
};

TEST_F(ParentsScreen, TheMenusButtonLeadsThroughTheGateToTheSessionsFigures)
{
    playASession();
    launch("Menu");
    play("wait 1\ntap @parentsButton\nwait 2\n");
    ASSERT_EQ(engine->screens().currentName(), "Parents");
    passTheGate();

    // Minutes: today and three days ago, nothing between.
    EXPECT_EQ(textAt("@minutesTitle"), "Минуты игры за 14 дней: всего 15");
    EXPECT_EQ(textAt("@minutesChart/Day13/Plot/Value"), "12");
    EXPECT_EQ(textAt("@minutesChart/Day13/Date"), "15");
    EXPECT_EQ(textAt("@minutesChart/Day10/Plot/Value"), "3");
    EXPECT_EQ(textAt("@minutesChart/Day10/Date"), "12");
    for (const char* empty : {"Day0", "Day11", "Day12"})
        EXPECT_EQ(textAt(std::string("@minutesChart/") + empty + "/Plot/Value"), "") << empty;

    // A line for each game answered in, as the menu orders them, with this week's share.
    EXPECT_EQ(textAt("@gamesChart/Game0/Title"), "Лишнее слово");
    EXPECT_EQ(textAt("@gamesChart/Game0/Last"), "40%");
    EXPECT_EQ(textAt("@gamesChart/Game1/Title"), "Солнышко");
    EXPECT_EQ(textAt("@gamesChart/Game1/Last"), "57%");  // 4 right of 7 this week
    EXPECT_FALSE(shown("@gamesChart/Game2"));
    EXPECT_FALSE(shown("@gamesChart/Empty"));

    // The board: Ж heard and answered right is the deepest; Щ only ever wrong stays blank.
    const ChartStyle& style = parents().style;
    ASSERT_NE(cellOf("Ж"), nullptr);
    ASSERT_NE(cellOf("Щ"), nullptr);
    EXPECT_TRUE(nearly(cellOf("Ж")->get<Image>()->color, style.cellMany));
    EXPECT_EQ(cellOf("Щ")->get<Image>()->color, style.cellNone);
    EXPECT_NE(cellOf("Ш")->get<Image>()->color, style.cellNone);
    EXPECT_EQ(cellOf("Б")->get<Image>()->color, style.cellNone);

    // The hardest words, the most missed first.
    EXPECT_EQ(textAt("@hardestChart/Hard0/Item"), "щука");
    EXPECT_EQ(textAt("@hardestChart/Hard0/Count"), "3 ошибки");
    EXPECT_EQ(textAt("@hardestChart/Hard1/Item"), "жук");
    EXPECT_EQ(textAt("@hardestChart/Hard1/Count"), "2 ошибки");
    EXPECT_EQ(textAt("@hardestChart/Hard2/Item"), "шар");
    EXPECT_EQ(textAt("@hardestChart/Hard2/Count"), "1 ошибка");
    EXPECT_FALSE(shown("@hardestChart/Hard3"));
}

TEST_F(ParentsScreen, TheScriptedRunnerReadsTheFiguresInItsTreeAndByText)
{
    playASession();
    launch();
    std::string printed = play("hold @circleShape 3\ntree\ntext @hardestChart/Hard0\n");
    for (const char* line : {"tree   Figures\n", " Title \"Минуты игры за 14 дней: всего 15\"\n", " Title \"Лишнее слово\"\n",
                             " Last \"40%\"\n", " Letter \"Ж\"\n", " Item \"щука\"\n", " Count \"3 ошибки\"\n",
                             " text щука\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    EXPECT_NE(printed.find("tree   Gate (inactive)\n"), std::string::npos);
}

TEST_F(ParentsScreen, WithoutRecordsEachPictureSaysSo)
{
    passTheGate();
    EXPECT_EQ(textAt("@minutesTitle"), "Минуты игры за 14 дней: всего 0");
    EXPECT_TRUE(shown("@gamesChart/Empty"));
    EXPECT_FALSE(shown("@gamesChart/Game0"));
    EXPECT_TRUE(shown("@hardestChart/Empty"));
    EXPECT_EQ(textAt("@hardestChart/Empty"), "Ошибок за 4 недели не было");
}

TEST_F(ParentsScreen, ErasesTheRecordsOnlyAfterTheConfirmation)
{
    playASession();
    launch();
    passTheGate();
    int before = recordCount();
    ASSERT_GT(before, 0);

    play("tap @eraseButton\n");
    EXPECT_TRUE(confirmationShown());
    play("tap @exportButton\ntap @practiceToggle\n");
    EXPECT_TRUE(backend.savedFiles().empty()) << "the confirmation covers the buttons beneath it";
    EXPECT_FALSE(parents().practiceToggle->isOn());
    play("tap @cancelEraseButton\n");
    EXPECT_FALSE(confirmationShown());
    play("tap @eraseButton\nback\n");
    EXPECT_FALSE(confirmationShown()) << "back closes the confirmation";
    EXPECT_EQ(engine->screens().currentName(), "Parents") << "and stays on the screen";
    EXPECT_EQ(recordCount(), before) << "nothing is erased without the confirmation";
    EXPECT_EQ(textAt("@hardestChart/Hard0/Item"), "щука");

    play("tap @eraseButton\ntap @confirmEraseButton\n");
    EXPECT_FALSE(confirmationShown());
    EXPECT_EQ(recordCount(), 0);
    EXPECT_EQ(textAt("@statusText"), "Все записи стёрты");
    EXPECT_EQ(textAt("@minutesTitle"), "Минуты игры за 14 дней: всего 0");
    EXPECT_TRUE(shown("@hardestChart/Empty"));
}

TEST_F(ParentsScreen, ExportsEveryRecordAsCsvAndSaysWhereItWent)
{
    playASession();
    launch();
    passTheGate();

    // As in the browser: a download of that name.
    play("tap @exportButton\n");
    ASSERT_EQ(backend.savedFiles().size(), 1u);
    const HeadlessBackend::Saved saved = backend.savedFiles().front();
    EXPECT_EQ(saved.name, "chitayka-2026-03-15.csv");
    EXPECT_EQ(textAt("@statusText"), "Файл сохранён в загрузки: chitayka-2026-03-15.csv");
    std::istringstream lines(saved.text);
    int rows = -1;  // the header
    for (std::string line; std::getline(lines, line);) ++rows;
    EXPECT_EQ(rows, recordCount());
    EXPECT_NE(saved.text.find("щука"), std::string::npos);

    // As on the desktop: a file in the data folder, and its path on the screen.
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "parents-export";
    std::filesystem::remove_all(folder);
    backend.setSaveFolder(folder.string());
    play("tap @exportButton\n");
    std::filesystem::path written = folder / "chitayka-2026-03-15.csv";
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(textAt("@statusText"), "Файл сохранён: " + std::filesystem::absolute(written).lexically_normal().string());
    std::ifstream file(written, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), saved.text);
    std::filesystem::remove_all(folder);
}

TEST_F(ParentsScreen, AnExportThatCannotBeWrittenSaysSoAndKeepsTheRecords)
{
    playASession();
    launch();
    passTheGate();
    // A file where the folder should be: nothing can be written into it.
    std::filesystem::path notAFolder = std::filesystem::path(::testing::TempDir()) / "parents-export-blocked";
    std::filesystem::remove_all(notAFolder);
    std::ofstream(notAFolder) << "in the way";
    backend.setSaveFolder(notAFolder.string());
    int before = recordCount();
    play("tap @exportButton\n");
    EXPECT_EQ(textAt("@statusText"), "Не удалось сохранить файл");
    EXPECT_EQ(recordCount(), before);
    EXPECT_NE(backend.logText().find("could not save chitayka-2026-03-15.csv"), std::string::npos) << backend.logText();
    std::filesystem::remove_all(notAFolder);
}

TEST_F(ParentsScreen, ThePracticeSwitchIsOffUntilAParentTurnsItOnAndStaysAsLeft)
{
    passTheGate();
    EXPECT_FALSE(parents().practiceToggle->isOn());
    EXPECT_EQ(engine->settings().getInt("isPracticeOn", 0), 0);
    play("tap @practiceToggle\n");
    EXPECT_EQ(engine->settings().getInt("isPracticeOn", 0), 1);

    launch();
    passTheGate();
    EXPECT_TRUE(parents().practiceToggle->isOn()) << "the switch shows what was stored";
    play("tap @practiceToggle\n");
    EXPECT_EQ(engine->settings().getInt("isPracticeOn", 1), 0);
}

TEST_F(ParentsScreen, TheVoiceButtonIsThereOnlyWhenTheAppHasTheVoiceScreen)
{
    passTheGate();
    EXPECT_EQ(shown("@voiceButton"), findInCatalogue("ParentVoice") != nullptr);
    if (findInCatalogue("ParentVoice")) {
        play("tap @voiceButton\nwait 1\n");
        EXPECT_EQ(engine->screens().currentName(), "ParentVoice");
    }
}

TEST_F(ParentsScreen, BackLeavesForTheMenuFromTheGateAndFromTheFigures)
{
    play("back\nwait 2\n");
    EXPECT_EQ(engine->screens().currentName(), "Menu");
    launch();
    passTheGate();
    play("back\nwait 2\n");
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

}  // namespace
}  // namespace chitayka::testing
