#include "platform/kit/shown_frame.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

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

    if (knowsWhatChanged(next, tolerance))
        pairRedrawn(next, tolerance);
    else
        pairWith(next.items, tolerance);
    lastNumber_ = next.number;
    lastTolerance_ = tolerance;
    keepLagging(next.items, tolerance);
    region_.reset(screen);
    if (pairedInPlace())
        takeInPlace(next.items, boundsOf, region_);
    else
        takeShifted(next.items, boundsOf, region_);
    return region_.build();
}

// Most frames change a few items and shift none: each pairs with the shown item of its own
// place, and the others are replaced where they stand, with no new list.
bool ShownFrame::pairedInPlace() const
{
    if (pair_.size() != shown_.items.size()) return false;
    for (std::size_t i = 0; i < pair_.size(); ++i)
        if (pair_[i] >= 0 && pair_[i] != static_cast<int>(i)) return false;
    return true;
}

// The screen is dirty where the new items are, then where the replaced ones were: the
// same rectangles, in the same order, as for a list taken anew.
void ShownFrame::takeInPlace(const std::vector<DrawItem>& next, const ItemBounds& boundsOf, DirtyRegionBuilder& region)
{
    gone_.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (pair_[i] >= 0) continue;
        gone_.push_back(bounds_[i]);
        shown_.items[i] = next[i];  // into the strings' room the item already has
        bounds_[i] = boundsOf(shown_.items[i]);
        region.add(bounds_[i]);
    }
    for (const PixelRect& bounds : gone_) region.add(bounds);
}

void ShownFrame::takeShifted(const std::vector<DrawItem>& next, const ItemBounds& boundsOf, DirtyRegionBuilder& region)
{
    std::vector<char> paired(shown_.items.size(), 0);
    std::vector<DrawItem> items;
    std::vector<PixelRect> bounds;
    items.reserve(next.size());
    bounds.reserve(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (int old = pair_[i]; old >= 0) {
            auto at = static_cast<std::size_t>(old);
            paired[at] = 1;
            items.push_back(std::move(shown_.items[at]));
            bounds.push_back(bounds_[at]);
            continue;
        }
        items.push_back(next[i]);
        bounds.push_back(boundsOf(next[i]));
        region.add(bounds.back());
    }
    for (std::size_t old = 0; old < bounds_.size(); ++old)
        if (!paired[old]) region.add(bounds_[old]);
    shown_.items = std::move(items);
    bounds_ = std::move(bounds);
}

// The items that keep a form other than the one `next` gives them, with that form, by their
// place in `next`. An item at rest a fraction of a pixel from where it shows lags frame after
// frame: it keeps the copy made when it came to rest, and when all that lag are those of
// the last frame, in their places, nothing changes at all.
void ShownFrame::keepLagging(const std::vector<DrawItem>& next, float tolerance)
{
    if (tolerance <= 0) {
        forgetLagging(next.size());
        return;
    }
    bool asBefore = lagAt_.size() == next.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < next.size(); ++i) {
        lags_[i] = 0;
        if (pair_[i] < 0 || likeness_[i] != Likeness::Alike) continue;
        if (int kept = reused_[i]; kept >= 0) {
            asBefore = asBefore && static_cast<std::size_t>(kept) == count && lagging_[count].index == i;
        } else if (looksTheSame(shown_.items[static_cast<std::size_t>(pair_[i])], next[i], viewport_.scale, 0)) {
            continue;
        } else {
            asBefore = false;
        }
        lags_[i] = 1;
        ++count;
    }
    lagTolerance_ = tolerance;
    if (asBefore && count == lagging_.size()) return;
    stillLagging_.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!lags_[i]) continue;
        if (int kept = reused_[i]; kept >= 0)
            stillLagging_.push_back({i, std::move(lagging_[static_cast<std::size_t>(kept)].latest)});
        else
            stillLagging_.push_back({i, next[i]});
    }
    std::swap(lagging_, stillLagging_);
    lagAt_.assign(next.size(), -1);
    for (std::size_t at = 0; at < lagging_.size(); ++at) lagAt_[lagging_[at].index] = static_cast<int>(at);
}

void ShownFrame::forgetLagging(std::size_t items)
{
    lagging_.clear();
    lagAt_.assign(items, -1);
}

DirtyRegion ShownFrame::settle(const ItemBounds& boundsOf)
{
    if (lagging_.empty()) return {};
    DirtyRegionBuilder& region = region_;
    region.reset(screen_);
    gone_.clear();
    for (Lagging& item : lagging_) {
        gone_.push_back(bounds_[item.index]);
        shown_.items[item.index] = std::move(item.latest);
        bounds_[item.index] = boundsOf(shown_.items[item.index]);
        region.add(bounds_[item.index]);
    }
    for (const PixelRect& bounds : gone_) region.add(bounds);
    forgetLagging(shown_.items.size());
    return region.build();
}

DirtyRegion ShownFrame::takeWhole(const DisplayList& next, const ItemBounds& boundsOf)
{
    lastNumber_ = next.number;
    lastTolerance_ = -1;  // the list after it is compared item by item, whatever it says
    shown_ = next;
    bounds_.clear();
    bounds_.reserve(shown_.items.size());
    for (const DrawItem& item : shown_.items) bounds_.push_back(boundsOf(item));
    forgetLagging(shown_.items.size());
    valid_ = true;
    return DirtyRegion::all();
}

// How alike the shown item at `index` and the `next` one are. An item that lagged behind
// the last list and is still as that list gave it lags as it did: most of a screen at rest a
// fraction of a pixel from where it shows is not compared anew every frame.
Likeness ShownFrame::likenessAt(std::size_t index, const std::vector<DrawItem>& next, std::size_t at, float tolerance)
{
    if (int kept = lagAt_[index]; kept >= 0 && tolerance == lagTolerance_ &&
                                  likenessOf(lagging_[static_cast<std::size_t>(kept)].latest, next[at], viewport_.scale, 0) == Likeness::Same) {
        reused_[at] = kept;
        return Likeness::Alike;
    }
    return likenessOf(shown_.items[index], next[at], viewport_.scale, tolerance);
}

// Whether `next` says which of its items changed since the list taken last, with this
// tolerance: the others then come out as they did, and need no comparing.
bool ShownFrame::knowsWhatChanged(const DisplayList& next, float tolerance) const
{
    if (next.redrawnSince == 0 || next.redrawnSince != lastNumber_ || tolerance != lastTolerance_ ||
        next.items.size() != shown_.items.size() || lagAt_.size() != next.items.size())
        return false;
    return std::all_of(next.redrawn.begin(), next.redrawn.end(),
                       [&](const ItemStretch& s) { return s.first <= next.items.size() && s.count <= next.items.size() - s.first; });
}

// An item outside the redrawn stretches is the last list's: the shown item of its place
// is that item (it was the same, or taken in its place), or lags behind it as it did.
// Only the redrawn ones are compared, each with the shown item of its own place.
void ShownFrame::pairRedrawn(const DisplayList& next, float tolerance)
{
    std::size_t size = next.items.size();
    pair_.resize(size);
    likeness_.resize(size);
    reused_.resize(size);
    lags_.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        pair_[i] = static_cast<int>(i);
        reused_[i] = lagAt_[i];
        likeness_[i] = lagAt_[i] >= 0 ? Likeness::Alike : Likeness::Same;
    }
    for (const ItemStretch& stretch : next.redrawn)
        for (std::size_t i = stretch.first; i < stretch.first + stretch.count; ++i) {
            reused_[i] = -1;
            likeness_[i] = likenessAt(i, next.items, i, tolerance);
            pair_[i] = likeness_[i] == Likeness::Different ? -1 : static_cast<int>(i);
        }
}

// For each item of `next`, the index of the shown item it pairs with, or -1, and how alike the two are.
void ShownFrame::pairWith(const std::vector<DrawItem>& next, float tolerance)
{
    const std::vector<DrawItem>& old = shown_.items;
    pair_.assign(next.size(), -1);
    likeness_.assign(next.size(), Likeness::Different);
    reused_.assign(next.size(), -1);
    lags_.resize(next.size());
    auto pairIfAlike = [&](std::size_t o, std::size_t n) {
        likeness_[n] = likenessAt(o, next, n, tolerance);
        if (likeness_[n] == Likeness::Different) return false;
        pair_[n] = static_cast<int>(o);
        return true;
    };
    // Most frames change a few items in the middle: the runs before and after them pair off at once.
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < next.size() && pairIfAlike(prefix, prefix)) ++prefix;
    std::size_t suffix = 0;
    while (prefix + suffix < old.size() && prefix + suffix < next.size() &&
           pairIfAlike(old.size() - 1 - suffix, next.size() - 1 - suffix))
        ++suffix;
    std::size_t rows = old.size() - prefix - suffix, cols = next.size() - prefix - suffix;
    if (rows == 0 || cols == 0 || rows * cols > kMostComparisons) return;
    auto alike = [&](std::size_t o, std::size_t n) { return looksTheSame(old[o], next[n], viewport_.scale, tolerance); };
    pairMiddle(prefix, rows, cols, pair_, alike);
    for (std::size_t n = prefix; n < prefix + cols; ++n)
        if (pair_[n] >= 0) likeness_[n] = likenessOf(old[static_cast<std::size_t>(pair_[n])], next[n], viewport_.scale, tolerance);
}

}  // namespace chitayka
