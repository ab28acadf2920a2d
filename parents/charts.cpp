/*
 * Draws four charts out of plain scene nodes. Each build creates a fixed set of named children
 * with their images and texts, and each fill finds them again by path and only moves, recolours,
 * hides or rewrites them. The names given in build and the paths looked up in fill must therefore
 * change together, as most lookups are dereferenced unchecked. Build has to run first, because
 * fill walks the node references that build stored. Heights are fractions growing upwards, so a
 * share or a scaled value serves directly as an anchor.
 */
#include "parents/charts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/widgets.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

// Build makes this many dots in each link and fill reaches them by child index, so both must go by
// the same number.
constexpr int kDotsBetweenWeeks = 5;
constexpr float kWeekDot = 14;
constexpr float kLinkDot = 6;
// The bars' scale never falls below ten minutes, so a short day stays a short bar.
constexpr double kLeastMinutesScale = 10;

// Where a node lies in its parent: between two fractions of the parent's rectangle,
// then moved in by pixel offsets from those corners.
void place(Node& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {})
{
    RectTransform& rect = node.rect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = {0.5f, 0.5f};
    // Position and size are reset before the offsets go in, so a node placed anew on each fill,
    // such as a bar, keeps nothing of its last place.
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    rect.setOffsetMin(offsetMin);
    rect.setOffsetMax(offsetMax);
}

// A dot of `size` pixels centred on a fraction of the parent's rectangle.
void placeDot(Node& node, Vec2 at, float size)
{
    RectTransform& rect = node.rect();
    // With both anchors on one point nothing stretches with the parent, and sizeDelta is the dot's
    // whole size.
    rect.anchorMin = rect.anchorMax = at;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {size, size};
}

Node& area(Node& parent, std::string name, Vec2 anchorMin = {0, 0}, Vec2 anchorMax = {1, 1}, Vec2 offsetMin = {},
           Vec2 offsetMax = {})
{
    Node& node = parent.createChild(std::move(name));
    node.enableRect();
    place(node, anchorMin, anchorMax, offsetMin, offsetMax);
    return node;
}

Image& solid(Node& node, Color color, float cornerRadius = 0)
{
    auto& image = node.add<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = false;
    return image;
}

Text& label(Node& node, float size, Color color, HAlign align = HAlign::Center)
{
    auto& text = node.add<Text>();
    // The text may shrink to half its size to fit its rectangle, so a label of 22 goes down to 11
    // at the least, and it never grows beyond the size asked for.
    text.fontSize = text.maxSize = size;
    text.minSize = size * 0.5f;
    text.bestFit = true;
    text.color = color;
    text.hAlign = align;
    text.raycastTarget = false;
    return text;
}

void setText(Node& node, std::string text)
{
    if (auto* shown = node.get<Text>()) shown->text = std::move(text);
}

Color mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rounds to the nearest whole percent, halves upwards: 0.125 gives "13%".
std::string percent(double share) { return std::to_string(std::lround(share * 100)) + "%"; }

}  // namespace

std::string countWord(int count, const char* one, const char* few, const char* many)
{
    // The last two digits are looked at first, because 11 to 14 take the third form whatever their
    // last digit. So 21 takes `one` and 23 takes `few`, but 12 and 112 take `many`.
    int lastTwo = std::abs(count) % 100;
    int last = lastTwo % 10;
    const char* word = (lastTwo >= 11 && lastTwo <= 14) ? many : last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
    return std::to_string(count) + " " + word;
}

// --- minutes ---

void MinutesChart::build(Node& chart, const ChartStyle& style)
{
    // A copy is kept because fill recolours bars and dates long after build has returned.
    style_ = style;
    columns_.clear();
    for (int i = 0; i < kSummaryDays; ++i) {
        float from = static_cast<float>(i) / kSummaryDays, to = static_cast<float>(i + 1) / kSummaryDays;
        Node& column = area(chart, "Day" + std::to_string(i), {from, 0}, {to, 1});
        label(area(column, "Date", {0, 0}, {1, 0}, {0, 0}, {0, 28}), 22, style.muted);
        // The 32 pixels below leave room for the date, which is 28 high; the 28 above hold the
        // value of a bar that reaches the top.
        Node& plot = area(column, "Plot", {0, 0}, {1, 1}, {0, 32}, {0, -28});
        solid(area(plot, "Bar"), style.bar, 6);
        label(area(plot, "Value"), 22, style.ink);
        columns_.push_back(column.ref());
    }
}

void MinutesChart::fill(const std::vector<DayMinutes>& days)
{
    // Starting from the least scale also keeps the division below from ever being by zero. If the
    // longest day has 4 minutes its bar is 0.4 high; beside a day of 40 minutes it would be 0.1.
    double most = kLeastMinutesScale;
    for (const DayMinutes& day : days) most = std::max(most, day.minutes);
    for (size_t i = 0; i < columns_.size() && i < days.size(); ++i) {
        Node* column = columns_[i].get();
        if (!column) continue;
        Node& bar = *column->find("Plot/Bar");
        Node& value = *column->find("Plot/Value");
        double minutes = days[i].minutes;
        auto height = static_cast<float>(minutes / most);
        if (minutes > 0) {
            // Both branches set place and colour in full, since a refill may turn a stub into a
            // bar or a bar into a stub.
            place(bar, {0.18f, 0}, {0.82f, height}, {0, 0}, {0, 0});
            bar.get<Image>()->color = style_.bar;
        } else {
            // A stub, so that a day without play still shows as a day.
            place(bar, {0.18f, 0}, {0.82f, 0}, {0, 0}, {0, 3});
            bar.get<Image>()->color = style_.muted;
        }
        // The value hangs on the bar's top edge, from 2 to 28 pixels above it, and reaches 6
        // pixels past the column on either side to give longer numbers room.
        place(value, {0, height}, {1, height}, {-6, 2}, {6, 28});
        // A played day never reads as 0: 0.3 minutes shows "<1", and from 0.5 on rounding gives at
        // least "1".
        setText(value, minutes <= 0 ? "" : minutes < 0.5 ? "<1" : std::to_string(std::lround(minutes)));
        Node& date = *column->find("Date");
        setText(date, std::to_string(days[i].monthDay));
        // Days come oldest first, so the last one is the newest and its date stands out.
        date.get<Text>()->color = i + 1 == days.size() ? style_.ink : style_.muted;
    }
}

// --- the games' lines ---

void TrendCharts::build(Node& chart, const ChartStyle& style, int games)
{
    style_ = style;
    chart_ = chart.ref();
    games_.clear();
    label(area(chart, "Empty"), 30, style.muted).text = "Пока нет ответов в играх";
    for (int g = 0; g < games; ++g) {
        Node& game = area(chart, "Game" + std::to_string(g));
        label(area(game, "Title", {0, 1}, {1, 1}, {0, -30}, {0, 0}), 22, style.ink);
        label(area(game, "Last", {0, 0}, {1, 0}, {0, 0}, {0, 28}), 24, style.line);
        Node& plot = area(game, "Plot", {0, 0}, {1, 1}, {0, 32}, {0, -34});
        solid(plot, style.plot, 8);
        // The inset of 10 pixels above and below is more than a week dot's radius of 7, so dots at
        // 0% and 100% stay inside the plot.
        Node& line = area(plot, "Line", {0, 0}, {1, 1}, {8, 10}, {-8, -10});
        for (int w = 0; w < kSummaryWeeks; ++w) {
            // Link w leads onward from week w. The last week gets one too, though fill never shows
            // it, so that fill can look up a link for every week alike. Each link covers the whole
            // line area, and its dots thus use the same fractions as the week dots.
            Node& link = area(line, "Link" + std::to_string(w));
            for (int k = 0; k < kDotsBetweenWeeks; ++k) solid(area(link, std::to_string(k)), style.line, kLinkDot / 2);
        }
        for (int w = 0; w < kSummaryWeeks; ++w) solid(area(line, "Week" + std::to_string(w)), style.line, kWeekDot / 2);
        games_.push_back(game.ref());
    }
}

void TrendCharts::fill(const std::vector<GameTrend>& trends, const std::vector<std::string>& titles)
{
    // Only as many trends can be shown as build made nodes for; the nodes left over are hidden
    // below.
    size_t shown = std::min(trends.size(), games_.size());
    if (Node* chart = chart_.get())
        if (Node* empty = chart->find("Empty")) empty->setActive(shown == 0);
    // The middle of the week's slot: with 8 weeks, week 0 lies at 0.0625 and week 7 at 0.9375.
    auto xOf = [](int week) { return (static_cast<float>(week) + 0.5f) / kSummaryWeeks; };
    for (size_t g = 0; g < games_.size(); ++g) {
        Node* game = games_[g].get();
        if (!game) continue;
        game->setActive(g < shown);
        if (g >= shown) continue;
        const GameTrend& trend = trends[g];
        // The games shown share the full width, so the places depend on how many have answers:
        // with two, each takes a half; with three, a third.
        float from = static_cast<float>(g) / static_cast<float>(shown);
        float to = static_cast<float>(g + 1) / static_cast<float>(shown);
        place(*game, {from, 0}, {to, 1}, {6, 0}, {-6, 0});
        setText(*game->find("Title"), g < titles.size() ? titles[g] : trend.game);
        Node& line = *game->find("Plot/Line");
        std::string last;
        for (int w = 0; w < kSummaryWeeks; ++w) {
            Node& dot = *line.find("Week" + std::to_string(w));
            Node& link = *line.find("Link" + std::to_string(w));
            // Read without a bounds check, so each trend must bring an entry for every one of the
            // kSummaryWeeks weeks, empty or not.
            const std::optional<double>& share = trend.shareRight[static_cast<size_t>(w)];
            dot.setActive(share.has_value());
            // Hidden first, so that no link from an earlier fill survives at a week that now has
            // no answers or no later week to lead to.
            link.setActive(false);
            if (!share) continue;
            placeDot(dot, {xOf(w), static_cast<float>(*share)}, kWeekDot);
            // Overwritten at each week with answers, so it ends as the share of the latest such
            // week.
            last = percent(*share);
            // The line runs on to the next week that has answers, over any week without.
            int next = w + 1;
            while (next < kSummaryWeeks && !trend.shareRight[static_cast<size_t>(next)]) ++next;
            if (next == kSummaryWeeks) continue;
            link.setActive(true);
            Vec2 a{xOf(w), static_cast<float>(*share)};
            Vec2 b{xOf(next), static_cast<float>(*trend.shareRight[static_cast<size_t>(next)])};
            for (int k = 0; k < kDotsBetweenWeeks; ++k) {
                // Five dots split the stretch into six equal steps, at 1/6 to 5/6, so none falls
                // on a week dot.
                float t = static_cast<float>(k + 1) / (kDotsBetweenWeeks + 1);
                placeDot(*link.child(static_cast<size_t>(k)), a + (b - a) * t, kLinkDot);
            }
        }
        setText(*game->find("Last"), last);
    }
}

// --- the consonant board ---

void ConsonantBoardChart::build(Node& chart, const ChartStyle& style, int consonants)
{
    style_ = style;
    cells_.clear();
    constexpr int kColumns = 7;
    // Rounds up: 21 consonants need 3 rows, 22 need 4. With none, rows is 0, but then the loop
    // that divides by it does not run.
    int rows = (consonants + kColumns - 1) / kColumns;
    for (int i = 0; i < consonants; ++i) {
        int column = i % kColumns, row = i / kColumns;
        // Row 0 belongs at the top while fractions grow upwards, hence the subtraction from 1: of
        // 3 rows, the first spans 2/3 to 1.
        Vec2 from{static_cast<float>(column) / kColumns, 1 - static_cast<float>(row + 1) / static_cast<float>(rows)};
        Vec2 to{static_cast<float>(column + 1) / kColumns, 1 - static_cast<float>(row) / static_cast<float>(rows)};
        Node& cell = area(chart, "Cell" + std::to_string(i), from, to, {4, 4}, {-4, -4});
        solid(cell, style.cellNone, 12);
        label(area(cell, "Letter"), 40, style.ink);
        cells_.push_back(cell.ref());
    }
}

void ConsonantBoardChart::fill(const std::vector<ConsonantStanding>& consonants)
{
    int most = 0;
    // Wrong answers stay out of the score; a cell's depth shows practice and success measured
    // against the strongest consonant.
    for (const ConsonantStanding& c : consonants) most = std::max(most, c.runs + c.right);
    for (size_t i = 0; i < cells_.size(); ++i) {
        Node* cell = cells_[i].get();
        if (!cell) continue;
        cell->setActive(i < consonants.size());
        if (i >= consonants.size()) continue;
        int score = consonants[i].runs + consonants[i].right;
        float depth = most > 0 ? static_cast<float>(score) / static_cast<float>(most) : 0;
        // An untouched consonant gets a colour of its own, not the palest shade. Otherwise a score
        // of 5 against a highest of 10 lies halfway between the two shades.
        cell->get<Image>()->color = score == 0 ? style_.cellNone : mix(style_.cellFew, style_.cellMany, depth);
        Node& letter = *cell->find("Letter");
        setText(letter, utf8::toUpper(consonants[i].consonant));
        // On the darker cells the letter turns white to stay readable: 7 of 10 is white, 6 of 10
        // still ink.
        letter.get<Text>()->color = depth > 0.6f ? Color{1, 1, 1, 1} : style_.ink;
    }
}

// --- the hardest items ---

void HardestList::build(Node& chart, const ChartStyle& style)
{
    style_ = style;
    chart_ = chart.ref();
    rows_.clear();
    label(area(chart, "Empty"), 30, style.muted).text = "Ошибок за 4 недели не было";
    // Counts on an even kHardestItems. With 5 there would be 2 rows, and the fifth item would land
    // in a third column outside the chart.
    constexpr int kRows = kHardestItems / 2;
    for (int i = 0; i < kHardestItems; ++i) {
        // Items run down the left column before the right one starts, so the order of hardness
        // reads downwards.
        int column = i / kRows, row = i % kRows;
        Vec2 from{0.5f * static_cast<float>(column), 1 - static_cast<float>(row + 1) / kRows};
        Vec2 to{0.5f * static_cast<float>(column + 1), 1 - static_cast<float>(row) / kRows};
        Node& line = area(chart, "Hard" + std::to_string(i), from, to, {10, 0}, {-10, 0});
        label(area(line, "Item", {0, 0}, {0.55f, 1}), 32, style.ink, HAlign::Left);
        label(area(line, "Count", {0.55f, 0}, {1, 1}), 26, style.wrong, HAlign::Right);
        rows_.push_back(line.ref());
    }
}

void HardestList::fill(const std::vector<HardItem>& hardest)
{
    if (Node* chart = chart_.get())
        if (Node* empty = chart->find("Empty")) empty->setActive(hardest.empty());
    for (size_t i = 0; i < rows_.size(); ++i) {
        Node* row = rows_[i].get();
        if (!row) continue;
        row->setActive(i < hardest.size());
        if (i >= hardest.size()) continue;
        setText(*row->find("Item"), hardest[i].item);
        setText(*row->find("Count"), countWord(hardest[i].wrong, "ошибка", "ошибки", "ошибок"));
    }
}

}  // namespace chitayka
