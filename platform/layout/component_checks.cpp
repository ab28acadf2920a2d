/*
 * Catches values that were read without error but cannot work. checkValues finds the component's
 * class by dynamic_cast and passes it to that class's check, which names the field at fault or
 * returns nullopt.
 */
#include "platform/layout/component_checks.hpp"

#include <cmath>

#include "platform/layout/layout_limits.hpp"
#include "platform/motion/animator.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

// std::to_string writes six decimals, and the trailing zeros go: 1.500000 becomes "1.5", while
// 4.000000 becomes "4." and then "4".
std::string number(float value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::optional<FieldProblem> checkCanvas(const Canvas& canvas)
{
    Vec2 size = canvas.referenceSize;
    // A NaN fails both comparisons, so it is refused too.
    auto fits = [](float side) { return side > 0 && side <= layout_limits::kMaxReferenceSide; };
    if (fits(size.x) && fits(size.y)) return std::nullopt;
    return FieldProblem{"referenceSize", "each side must be above 0 and at most " +
                                             number(layout_limits::kMaxReferenceSide) + ", got [" + number(size.x) +
                                             ", " + number(size.y) + "]"};
}

// Without a column count the grid fits as many cells as the width holds, each
// cellSize.x + spacing.x wide: that must be a width.
std::optional<FieldProblem> checkGrid(const GridLayout& grid)
{
    // With a column count the width is not looked at. Spacing may be negative: 100 and -99 just
    // pass, 100 and -100 do not.
    if (grid.constraintColumns > 0 || grid.cellSize.x + grid.spacing.x >= 1) return std::nullopt;
    return FieldProblem{"cellSize", "without constraintColumns, cellSize.x + spacing.x must be at least 1, got " +
                                        number(grid.cellSize.x + grid.spacing.x)};
}

}  // namespace

std::optional<FieldProblem> checkValues(const Component& component)
{
    if (auto* canvas = dynamic_cast<const Canvas*>(&component)) return checkCanvas(*canvas);
    if (auto* grid = dynamic_cast<const GridLayout*>(&component)) return checkGrid(*grid);
    // An empty string from validate() means there is nothing to report.
    if (auto* animator = dynamic_cast<const Animator*>(&component))
        if (std::string problem = animator->validate(); !problem.empty()) return FieldProblem{"animations", problem};
    return std::nullopt;
}

}  // namespace chitayka
