#pragma once
// The parents' four pictures, drawn with the engine's own nodes: bars are stretched
// solid images, a line is dots, the board a grid of coloured cells. Each picture is
// built once into its chart node, then filled from a summary as often as needed;
// every part is placed by fractions of the chart's rectangle, so a picture takes
// whatever shape the screen gives it.

#include <string>
#include <vector>

#include "parents/play_summary.hpp"
#include "platform/math.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

struct ChartStyle {
    Color ink{0.17f, 0.22f, 0.3f, 1};      // texts
    Color muted{0.45f, 0.5f, 0.56f, 1};    // dates, empty days
    Color bar{0.35f, 0.6f, 0.8f, 1};
    Color line{0.3f, 0.6f, 0.45f, 1};
    Color plot{0.95f, 0.96f, 0.97f, 1};    // the ground of a line
    Color cellNone{0.92f, 0.92f, 0.92f, 1};
    Color cellFew{0.84f, 0.93f, 0.82f, 1};
    Color cellMany{0.2f, 0.55f, 0.34f, 1};
    Color wrong{0.75f, 0.3f, 0.25f, 1};
};

// "1 ошибка", "3 ошибки", "5 ошибок": the Russian plural of a count.
std::string countWord(int count, const char* one, const char* few, const char* many);

// The bars of minutes played: one column "Day0" … "Day13" for each day, oldest
// first, with "Bar", its "Value" above and its "Date" below.
class MinutesChart {
public:
    void build(Node& chart, const ChartStyle& style);
    void fill(const std::vector<DayMinutes>& days);

private:
    std::vector<NodeRef> columns_;
    ChartStyle style_;
};

// A small line for each game, side by side: "Game0" … with its "Title", a "Plot" of
// week dots ("Week0" … "Week7") and the dots between them, and its "Last" share.
class TrendCharts {
public:
    void build(Node& chart, const ChartStyle& style, int games);
    // `titles` names each trend's game as the parent knows it.
    void fill(const std::vector<GameTrend>& trends, const std::vector<std::string>& titles);

private:
    NodeRef chart_;
    std::vector<NodeRef> games_;
    ChartStyle style_;
};

// The consonant board: "Cell0" … in the board's order, each with its "Letter".
class ConsonantBoardChart {
public:
    void build(Node& chart, const ChartStyle& style, int consonants);
    void fill(const std::vector<ConsonantStanding>& consonants);

private:
    std::vector<NodeRef> cells_;
    ChartStyle style_;
};

// The hardest items: "Hard0" … in two columns, each its "Item" and "Count".
class HardestList {
public:
    void build(Node& chart, const ChartStyle& style);
    void fill(const std::vector<HardItem>& hardest);

private:
    NodeRef chart_;
    std::vector<NodeRef> rows_;
    ChartStyle style_;
};

}  // namespace chitayka
