/*
 * Runs a screen that opens on a press-and-hold gate and, once that is passed, shows the record of
 * play as charts and lets it be exported or erased. onStart readies the panels, builds the empty
 * charts, wires the controls and starts two routines: one feeds the finger to the gate each frame,
 * the other keeps the cards arranged. When the gate reports a pass, the first routine calls
 * showFigures, which summarises the store and fills the charts; erasing calls it again.
 * gameScreens_ has to be filled before the charts are built, as its size fixes the number of game
 * lines.
 */
#include "parents/parents_script.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <numbers>

#include "parents/records_csv.hpp"
#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "shell/constants.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka {

namespace {

constexpr const char* kPracticeKey = "isPracticeOn";
constexpr const char* kVoiceScreen = "ParentVoice";
constexpr int kRingDots = 24;
constexpr float kRingRadius = 128;
constexpr float kRingDot = 16;
// The smallest time there is; given as the starting point, it asks the store for its whole record.
constexpr WallMillis kEverything = std::numeric_limits<WallMillis>::min();

// Minutes local time is ahead of UTC at `now`, as the device's time zone says.
int localUtcOffsetMinutes(WallMillis now)
{
    std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm local{}, utc{};
    // If either conversion fails, the offset is 0 and days are counted in UTC.
    if (!localtime_r(&seconds, &local) || !gmtime_r(&seconds, &utc)) return 0;
    // The two dates differ by a day at most, but over New Year the days of the year cannot be
    // subtracted, so the years decide. With 22:00 on 31 December in UTC and 01:00 on 1 January
    // locally, days is 1 and the result 1440 - 1260 = 180 minutes.
    int days = local.tm_year != utc.tm_year ? (local.tm_year > utc.tm_year ? 1 : -1) : local.tm_yday - utc.tm_yday;
    return days * 24 * 60 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
}

}  // namespace

void ParentsScript::bindFields(FieldBinder& binder)
{
    GameController::bindFields(binder);
    binder.node("gatePanel", gatePanel);
    binder.node("gateShapes", gateShapes);
    binder.node("circleShape", circleShape);
    binder.node("holdRing", holdRing);
    binder.component("gateHint", gateHint);
    binder.number("holdSeconds", holdSeconds);

    binder.node("figuresPanel", figuresPanel);
    binder.node("cards", cards);
    binder.component("minutesTitle", minutesTitle);
    binder.node("minutesChart", minutesChart);
    binder.node("gamesChart", gamesChart);
    binder.node("boardChart", boardChart);
    binder.node("hardestChart", hardestChart);
    // The charts copy the style when onStart builds them, so a colour changed later does not reach
    // them; the ring reads it afresh each time.
    binder.color("inkColor", style.ink);
    binder.color("mutedColor", style.muted);
    binder.color("barColor", style.bar);
    binder.color("lineColor", style.line);
    binder.color("plotColor", style.plot);
    binder.color("cellNoneColor", style.cellNone);
    binder.color("cellFewColor", style.cellFew);
    binder.color("cellManyColor", style.cellMany);
    binder.color("wrongColor", style.wrong);

    binder.component("practiceToggle", practiceToggle);
    binder.component("exportButton", exportButton);
    binder.component("eraseButton", eraseButton);
    binder.component("voiceButton", voiceButton);
    binder.component("statusText", statusText);
    binder.node("confirmPanel", confirmPanel);
    binder.component("confirmEraseButton", confirmEraseButton);
    binder.component("cancelEraseButton", cancelEraseButton);
}

void ParentsScript::onStart()
{
    setUpBackButtonToMenu();
    // The member was made with a fixed 3 seconds; this puts in the duration held in the bound
    // field.
    gate_ = HoldGate(holdSeconds);
    // Every game the menu tells the parent of; one that records no answers draws no line.
    for (const CatalogueEntry& entry : gameCatalogue())
        if (entry.card) gameScreens_.push_back(entry.screen);

    if (gatePanel) gatePanel->setActive(true);
    if (figuresPanel) figuresPanel->setActive(false);
    if (confirmPanel) confirmPanel->setActive(false);
    if (gateHint) gateHint->node().setActive(false);
    shuffleShapes();
    buildRing();
    // No progress hides the ring until a hold begins.
    showHoldProgress(0);

    if (minutesChart) minutes_.build(*minutesChart, style);
    // One line for each listed game is enough: the summary is asked for these same games and
    // returns at most one trend for each.
    if (gamesChart) trends_.build(*gamesChart, style, static_cast<int>(gameScreens_.size()));
    if (boardChart) board_.build(*boardChart, style, static_cast<int>(Constants::consonants.size()));
    if (hardestChart) hardest_.build(*hardestChart, style);
    wireControls();
    start(watchTheGate());
    start(keepCardsArranged());
}

Button* ParentsScript::backKeyButton() const
{
    if (confirmPanel && confirmPanel->activeSelf()) return cancelEraseButton.get();
    return GameController::backKeyButton();
}

// --- the gate ---

void ParentsScript::shuffleShapes()
{
    if (!gateShapes) return;
    std::vector<Vec2> places;
    // The places are shuffled, not the children, so each shape stays the same node and circleShape
    // still points at the circle. The shapes only trade the positions the layout gave them.
    for (const auto& shape : gateShapes->children()) places.push_back(shape->rect().anchoredPosition);
    std::shuffle(places.begin(), places.end(), random().engine());
    for (size_t i = 0; i < places.size(); ++i) gateShapes->child(i)->rect().anchoredPosition = places[i];
}

void ParentsScript::buildRing()
{
    if (!holdRing) return;
    for (int i = 0; i < kRingDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        float angle = static_cast<float>(std::numbers::pi) * (0.5f - 2.0f * static_cast<float>(i) / kRingDots);
        Node& dot = holdRing->createChild("Dot" + std::to_string(i));
        dot.enableRect();
        dot.rect().sizeDelta = {kRingDot, kRingDot};
        dot.rect().anchoredPosition = {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)};
        auto& image = dot.add<Image>();
        image.cornerRadius = kRingDot / 2;
        // The dots take no pointer hits, so they cannot come between the finger and the circle in
        // fingerOnCircle.
        image.raycastTarget = false;
    }
}

void ParentsScript::showHoldProgress(double progress)
{
    if (!holdRing) return;
    holdRing->setActive(progress > 0);
    // Rounded down, so a dot lights only once its share of the hold is done: 0.5 lights 12 of 24,
    // and the last waits for the full time.
    auto lit = static_cast<size_t>(std::floor(progress * kRingDots));
    for (size_t i = 0; i < holdRing->childCount(); ++i)
        if (auto* image = holdRing->child(i)->get<Image>()) {
            // The whole colour is set before the alpha is lowered, so a dot that lights again gets
            // its full opacity back.
            image->color = i < lit ? style.line : style.muted;
            if (i >= lit) image->color.a = 0.3f;
        }
}

bool ParentsScript::fingerOnCircle() const
{
    Input& input = engine().input();
    Node* circle = circleShape.get();
    // The topmost node under the finger may be a part of the circle, so the search climbs through
    // its parents. With nothing hit, or no circle, the answer is false.
    for (Node* n = input.hitTest(input.pointer().canvas); n && circle; n = n->parent())
        if (n == circle) return true;
    return false;
}

// The finger is looked at every frame while the gate is shown: a hold is timed to
// the frame, and the routine ends with the gate.
Routine ParentsScript::watchTheGate()
{
    while (!gate_.passed()) {
        // Waiting comes first, so each turn of the loop looks at a new frame.
        co_await nextFrame();
        bool down = engine().input().isPressed();
        gate_.frame(engine().time(), down, down && fingerOnCircle());
        showHoldProgress(gate_.progress(engine().time()));
        // endedTooSoon holds for a single frame and must be read right after the gate's update.
        // The hint is not hidden again, so it stays for later tries.
        if (gate_.endedTooSoon() && gateHint) gateHint->node().setActive(true);
    }
    // Reached as soon as the time is up, even with the finger still down, or in the frame that
    // sees it lifted after a full hold.
    playButtonClick();
    showFigures();
}

// --- the pictures ---

// A window may be turned or resized at any time: the cards follow before each layout.
Routine ParentsScript::keepCardsArranged()
{
    // Runs from the start, behind the gate too, so the cards are already arranged when the figures
    // appear.
    while (cards) {
        cardGrid_.arrange(*cards, engine().canvasSize());
        co_await nextFrame();
    }
}

SummaryRequest ParentsScript::summaryRequest() const
{
    // The time is read once, so the offset and the summary's idea of today belong to the same
    // moment.
    WallMillis now = engine().wallNow();
    // The two screens named last are left out of the minutes, so a parent's own time here does not
    // count as play.
    return {now, localUtcOffsetMinutes(now), gameScreens_, Constants::consonants, {"Parents", kVoiceScreen}};
}

void ParentsScript::showFigures()
{
    if (gatePanel) gatePanel->setActive(false);
    if (figuresPanel) figuresPanel->setActive(true);
    // The whole record is fetched, since the consonant board counts all of it; the other figures
    // cut out their own span of days.
    PlaySummary summary = summarisePlay(engine().playRecords().recordsSince(kEverything), summaryRequest());

    minutes_.fill(summary.days);
    // Summed before rounding, so it may differ from the sum of the labels: three days of 0.4
    // minutes each read "<1", and the total reads 1.
    double total = 0;
    for (const DayMinutes& day : summary.days) total += day.minutes;
    if (minutesTitle)
        minutesTitle->text = "Минуты игры за 14 дней: всего " + std::to_string(std::lround(total));
    std::vector<std::string> titles;
    // Titles must match summary.games index by index. That list leaves out games without answers,
    // so gameScreens_ cannot stand in for it. A game missing from the catalogue goes by its screen
    // name.
    for (const GameTrend& trend : summary.games) {
        const CatalogueEntry* entry = findInCatalogue(trend.game);
        titles.push_back(entry ? entry->title : trend.game);
    }
    trends_.fill(summary.games, titles);
    board_.fill(summary.consonants);
    hardest_.fill(summary.hardest);
}

// --- what a parent may do ---

void ParentsScript::wireControls()
{
    if (Toggle* toggle = practiceToggle.get()) {
        // Set without notice, so that showing the stored value neither clicks nor writes the
        // setting back. With nothing stored, practice is off.
        toggle->setIsOnWithoutNotify(settings().getInt(kPracticeKey, 0) == 1);
        toggle->addListener(whileAlive([this](bool on) {
            playButtonClick();
            settings().setInt(kPracticeKey, on ? 1 : 0);
        }));
    }
    if (Button* voice = voiceButton.get()) {
        bool hasVoice = findInCatalogue(kVoiceScreen) != nullptr;
        voice->node().setActive(hasVoice);
        voice->addListener(whileAlive([this] {
            playButtonClick();
            screens().load(kVoiceScreen);
        }));
    }
    if (exportButton) exportButton->addListener(whileAlive([this] { exportRecords(); }));
    if (eraseButton) eraseButton->addListener(whileAlive([this] { openConfirmation(true); }));
    if (confirmEraseButton) confirmEraseButton->addListener(whileAlive([this] { eraseRecords(); }));
    if (cancelEraseButton) cancelEraseButton->addListener(whileAlive([this] { openConfirmation(false); }));
}

void ParentsScript::exportRecords()
{
    playButtonClick();
    PlayRecordStore& store = engine().playRecords();
    std::vector<PracticeBox> boxes;
    // The store hands out boxes game by game, so the export holds those of the listed games only,
    // while the play records go in whole.
    for (const std::string& game : gameScreens_) {
        std::vector<PracticeBox> ofGame = store.practiceBoxes(game);
        boxes.insert(boxes.end(), ofGame.begin(), ofGame.end());
    }
    std::string name = recordsFileName(engine().wallNow());
    SavedFile saved = engine().backend().saveFile(name, recordsAsCsv(store.recordsSince(kEverything), boxes));
    switch (saved.way) {
    case SavedFile::Way::Written: say("Файл сохранён: " + saved.where); break;
    case SavedFile::Way::Downloaded: say("Файл сохранён в загрузки: " + saved.where); break;
    case SavedFile::Way::Failed: say("Не удалось сохранить файл"); break;
    }
}

void ParentsScript::openConfirmation(bool open)
{
    playButtonClick();
    if (confirmPanel) confirmPanel->setActive(open);
}

void ParentsScript::eraseRecords()
{
    PlayRecordStore& store = engine().playRecords();
    store.eraseAll();
    store.flush();
    // This also plays the click, which is why eraseRecords has none of its own.
    openConfirmation(false);
    // Reads the store again, so the charts stop showing what was just erased.
    showFigures();
    say("Все записи стёрты");
}

void ParentsScript::say(const std::string& line)
{
    if (statusText) statusText->text = line;
}

}  // namespace chitayka
