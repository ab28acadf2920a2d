#include "platform/kit/dirty_region.hpp"

#include <limits>

namespace chitayka {

namespace {

// The pixels drawn beyond those of the two rectangles if they were drawn as one (negative
// when they overlap by more than the merge adds, since apart their overlap is drawn twice).
std::int64_t costOfMerging(const PixelRect& a, const PixelRect& b)
{
    return unionOf(a, b).area() - a.area() - b.area();
}

}  // namespace

void DirtyRegionBuilder::reset(PixelRect screen)
{
    screen_ = screen;
    whole_ = false;
    rects_.clear();
    rects_.reserve(kMostRects + 1);
}

void DirtyRegionBuilder::add(const PixelRect& rect)
{
    if (whole_) return;
    PixelRect clipped = intersectionOf(rect, screen_);
    if (clipped.isEmpty()) return;
    rects_.push_back(clipped);
    mergeWhereCheap(rects_.size() - 1);
    while (rects_.size() > kMostRects) mergeCheapestPair();
}

// A merged rectangle may in turn be cheap to merge with another: keep going until none is.
void DirtyRegionBuilder::mergeWhereCheap(std::size_t added)
{
    for (std::size_t other = 0; other < rects_.size();) {
        if (other == added || costOfMerging(rects_[added], rects_[other]) > kPixelsPerRect) {
            ++other;
            continue;
        }
        rects_[added] = unionOf(rects_[added], rects_[other]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(other));
        if (other < added) --added;
        other = 0;
    }
}

void DirtyRegionBuilder::mergeCheapestPair()
{
    std::size_t bestA = 0, bestB = 1;
    std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b)
            if (std::int64_t cost = costOfMerging(rects_[a], rects_[b]); cost < bestCost) {
                bestCost = cost;
                bestA = a;
                bestB = b;
            }
    rects_[bestA] = unionOf(rects_[bestA], rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    mergeWhereCheap(bestA);
}

DirtyRegion DirtyRegionBuilder::build() const
{
    if (whole_) return DirtyRegion::all();
    std::int64_t covered = 0;
    for (const PixelRect& rect : rects_) covered += rect.area();
    if (static_cast<double>(covered) > kWholeScreenShare * static_cast<double>(screen_.area())) return DirtyRegion::all();
    return {false, rects_};
}

}  // namespace chitayka
