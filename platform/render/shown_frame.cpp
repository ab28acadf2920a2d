#include "platform/render/shown_frame.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/render/item_geometry.hpp"

namespace chitayka {

namespace {

// Pairing the changed middle of two lists compares every item of one with every item
// of the other; past this many comparisons, all of the middle counts as changed (the
// screen is then mostly dirty anyway).
constexpr std::size_t kMostComparisons = 96 * 96;

bool sameStage(const DisplayList& a, const DisplayList& b)
{
    return a.canvasSize == b.canvasSize && a.background == b.background;
}

bool sameViewport(const Viewport& a, const Viewport& b) { return a.scale == b.scale && a.offset == b.offset; }

// The longest run of pairs, in order, between old[from, from + rows) and next[from, from + cols).
template <class Same>
void pairMiddle(std::size_t from, std::size_t rows, std::size_t cols, std::vector<int>& pair, const Same& same)
{
    std::size_t width = cols + 1;
    // lengths[i * width + j]: the most pairs between old[from + i ...] and next[from + j ...].
    std::vector<std::uint16_t> lengths((rows + 1) * width, 0);
    std::vector<char> alike(rows * cols, 0);
    for (std::size_t i = rows; i-- > 0;)
        for (std::size_t j = cols; j-- > 0;) {
            bool match = same(from + i, from + j);
            alike[i * cols + j] = match;
            lengths[i * width + j] = match ? static_cast<std::uint16_t>(lengths[(i + 1) * width + j + 1] + 1)
                                           : std::max(lengths[(i + 1) * width + j], lengths[i * width + j + 1]);
        }
    for (std::size_t i = 0, j = 0; i < rows && j < cols;) {
        if (alike[i * cols + j] && lengths[i * width + j] == lengths[(i + 1) * width + j + 1] + 1) {
            pair[from + j] = static_cast<int>(from + i);
            ++i;
            ++j;
        } else if (lengths[(i + 1) * width + j] >= lengths[i * width + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

DirtyRegion ShownFrame::update(const DisplayList& next, const Viewport& viewport, PixelRect screen,
                               const ItemBounds& boundsOf, float tolerance)
{
    bool unchangedStage = valid_ && screen == screen_ && sameViewport(viewport, viewport_) && sameStage(next, shown_);
    viewport_ = viewport;
    screen_ = screen;
    if (!unchangedStage) return takeWhole(next, boundsOf);

    std::vector<int> pair = pairsOf(next.items, tolerance);
    DirtyRegionBuilder region(screen);
    std::vector<char> paired(shown_.items.size(), 0);
    std::vector<DrawItem> items;
    std::vector<PixelRect> bounds;
    items.reserve(next.items.size());
    bounds.reserve(next.items.size());
    bool lagging = false;
    for (std::size_t i = 0; i < next.items.size(); ++i) {
        if (int old = pair[i]; old >= 0) {
            auto at = static_cast<std::size_t>(old);
            paired[at] = 1;
            lagging = lagging || (tolerance > 0 && !looksTheSame(shown_.items[at], next.items[i], viewport_.scale, 0));
            items.push_back(std::move(shown_.items[at]));
            bounds.push_back(bounds_[at]);
            continue;
        }
        items.push_back(next.items[i]);
        bounds.push_back(boundsOf(next.items[i]));
        region.add(bounds.back());
    }
    for (std::size_t old = 0; old < bounds_.size(); ++old)
        if (!paired[old]) region.add(bounds_[old]);
    shown_.items = std::move(items);
    bounds_ = std::move(bounds);
    if (lagging)
        latest_ = next;
    else
        latest_.reset();
    return region.build();
}

DirtyRegion ShownFrame::settle(const ItemBounds& boundsOf)
{
    if (!latest_) return {};
    DisplayList latest = std::move(*latest_);
    latest_.reset();
    return update(latest, viewport_, screen_, boundsOf, 0);
}

DirtyRegion ShownFrame::takeWhole(const DisplayList& next, const ItemBounds& boundsOf)
{
    shown_ = next;
    bounds_.clear();
    bounds_.reserve(shown_.items.size());
    for (const DrawItem& item : shown_.items) bounds_.push_back(boundsOf(item));
    latest_.reset();
    valid_ = true;
    return DirtyRegion::all();
}

// For each item of `next`, the index of the shown item it pairs with, or -1.
std::vector<int> ShownFrame::pairsOf(const std::vector<DrawItem>& next, float tolerance) const
{
    const std::vector<DrawItem>& old = shown_.items;
    auto same = [&](std::size_t o, std::size_t n) { return looksTheSame(old[o], next[n], viewport_.scale, tolerance); };
    std::vector<int> pair(next.size(), -1);
    // Most frames change a few items in the middle: the runs before and after them pair off at once.
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < next.size() && same(prefix, prefix)) {
        pair[prefix] = static_cast<int>(prefix);
        ++prefix;
    }
    std::size_t suffix = 0;
    while (prefix + suffix < old.size() && prefix + suffix < next.size() &&
           same(old.size() - 1 - suffix, next.size() - 1 - suffix)) {
        pair[next.size() - 1 - suffix] = static_cast<int>(old.size() - 1 - suffix);
        ++suffix;
    }
    std::size_t rows = old.size() - prefix - suffix, cols = next.size() - prefix - suffix;
    if (rows > 0 && cols > 0 && rows * cols <= kMostComparisons) pairMiddle(prefix, rows, cols, pair, same);
    return pair;
}

}  // namespace chitayka
