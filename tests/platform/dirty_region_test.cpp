// What a frame must draw again: the dirty region between two display lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/dirty_region.hpp"
#include "platform/kit/item_geometry.hpp"
#include "platform/kit/shown_frame.hpp"

namespace chitayka {
namespace {

const PixelRect kScreen{0, 0, 1280, 800};
const Viewport kViewport{};  // the canvas at its reference size, filling the screen

DrawItem panel(Vec2 center, Vec2 size, Color color = {0, 0, 0, 1})
{
    DrawItem item;
    item.kind = DrawItem::Kind::Panel;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
}

DrawItem picture(Vec2 center, Vec2 size, std::string path)
{
    DrawItem item = panel(center, size, {1, 1, 1, 1});
    item.kind = DrawItem::Kind::Picture;
    item.picture = std::move(path);
    return item;
}

DrawItem label(Vec2 center, Vec2 size, std::string text)
{
    DrawItem item = panel(center, size);
    item.kind = DrawItem::Kind::Text;
    item.text = std::move(text);
    item.fontSize = 40;
    return item;
}

// The bounds callback that the tests hand to ShownFrame. Expected rectangles are computed with it
// too, so they follow whatever margin the geometry code puts around an item.
PixelRect boundsOf(const DrawItem& item) { return boxBoundsOf(item, kViewport); }

// The region that `after` makes dirty on a screen that shows `before`.
DirtyRegion regionBetween(const DisplayList& before, const DisplayList& after, float tolerance = 0)
{
    // The first update only fills the empty ShownFrame with the list before; the region under test
    // is what the second update returns. With the default tolerance of 0 no movement is small
    // enough to be passed over.
    ShownFrame shown;
    EXPECT_TRUE(shown.update(before, kViewport, kScreen, boundsOf).whole) << "a first frame is drawn whole";
    return shown.update(after, kViewport, kScreen, boundsOf, tolerance);
}

// A screen of a backdrop, a panel, a picture and a label, apart from one another.
DisplayList screen()
{
    // The region cases address these items by index: 0 the backdrop, 1 the panel, 2 the picture, 3
    // the label. Items 1 to 3 must stay well apart, or their rectangles could merge and the
    // expected counts would no longer hold.
    DisplayList list;
    list.items = {panel({640, 400}, {1280, 800}, {0.5f, 0.8f, 1, 1}), panel({200, 200}, {100, 50}),
                  picture({600, 300}, {80, 80}, "ImagesLetter/кот"), label({1000, 600}, {200, 60}, "дом")};
    return list;
}

struct RegionCase {
    const char* what;
    // Edits only the list after; the expected rectangles are worked out once the edit is done, so
    // an index into the list after counts inserted and erased items.
    std::function<void(std::vector<DrawItem>&)> change;
    // The rectangles expected, each the bounds of some items of the lists before and after.
    std::function<std::vector<PixelRect>(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after)> expected;
};

// A short move gives one rectangle because the places overlap: the panel, 100 wide, goes from x
// 150..250 to 180..280. The far move leaves two places with clean screen between them. Inserting
// or erasing at index 2 shifts the items behind it, yet only the one that came or went may be
// dirty, so items cannot be compared by index alone.
const RegionCase kRegionCases[] = {
    {"nothing changed", [](std::vector<DrawItem>&) {}, [](auto&, auto&) { return std::vector<PixelRect>{}; }},
    {"one item moved: where it was and where it is, as one",
     [](std::vector<DrawItem>& items) { items[1].center.x += 30; },
     [](auto& before, auto& after) { return std::vector{unionOf(boundsOf(before[1]), boundsOf(after[1]))}; }},
    {"one item moved far: the two places apart",
     [](std::vector<DrawItem>& items) { items[1].center = {900, 150}; },
     [](auto& before, auto& after) { return std::vector{boundsOf(before[1]), boundsOf(after[1])}; }},
    {"one item recoloured", [](std::vector<DrawItem>& items) { items[2].color = {1, 0, 0, 1}; },
     [](auto& before, auto&) { return std::vector{boundsOf(before[2])}; }},
    {"one label's text changed", [](std::vector<DrawItem>& items) { items[3].text = "кот"; },
     [](auto& before, auto&) { return std::vector{boundsOf(before[3])}; }},
    {"one item appeared, shifting the ones after it",
     [](std::vector<DrawItem>& items) { items.insert(items.begin() + 2, panel({300, 600}, {60, 60})); },
     [](auto&, auto& after) { return std::vector{boundsOf(after[2])}; }},
    {"one item gone", [](std::vector<DrawItem>& items) { items.erase(items.begin() + 2); },
     [](auto& before, auto&) { return std::vector{boundsOf(before[2])}; }},
    {"one item turned", [](std::vector<DrawItem>& items) { items[1].angle = 30; },
     [](auto& before, auto& after) { return std::vector{unionOf(boundsOf(before[1]), boundsOf(after[1]))}; }},
};

TEST(DirtyRegion, IsWhereItemsChangedMovedAppearedOrWent)
{
    for (const RegionCase& c : kRegionCases) {
        DisplayList before = screen(), after = screen();
        c.change(after.items);
        DirtyRegion region = regionBetween(before, after);
        EXPECT_FALSE(region.whole) << c.what;
        std::vector<PixelRect> expected = c.expected(before.items, after.items);
        ASSERT_EQ(region.rects.size(), expected.size()) << c.what;
        // The order of the rectangles is left open: equal counts and finding each expected one are
        // enough.
        for (const PixelRect& rect : expected)
            EXPECT_NE(std::find(region.rects.begin(), region.rects.end(), rect), region.rects.end())
                << c.what << ": " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
    }
}

TEST(DirtyRegion, EveryFieldOfAnItemCounts)
{
    struct Change {
        const char* field;
        std::function<void(DrawItem&)> apply;
    };
    // Each row must give its field a value the base label does not have, and a step in size or
    // position must exceed the tolerance, hence 2 rather than a fraction. Nothing ties this table
    // to DrawItem, so a new field that affects drawing needs its own row. The mirror row flips the
    // sign of the width: the box covers the same pixels, but its content is reversed.
    const Change changes[] = {
        {"kind", [](DrawItem& item) { item.kind = DrawItem::Kind::Panel; }},
        {"center", [](DrawItem& item) { item.center.y += 2; }},
        {"size", [](DrawItem& item) { item.size.x += 2; }},
        {"mirror", [](DrawItem& item) { item.size.x = -item.size.x; }},
        {"angle", [](DrawItem& item) { item.angle += 5; }},
        {"colour", [](DrawItem& item) { item.color.g = 0.5f; }},
        {"alpha", [](DrawItem& item) { item.color.a = 0.5f; }},
        {"picture", [](DrawItem& item) { item.picture = "ImagesLetter/дом"; }},
        {"preserveAspect", [](DrawItem& item) { item.preserveAspect = true; }},
        {"cornerRadius", [](DrawItem& item) { item.cornerRadius = 10; }},
        {"text", [](DrawItem& item) { item.text = "кот"; }},
        {"fontSize", [](DrawItem& item) { item.fontSize += 2; }},
        {"bestFit", [](DrawItem& item) { item.bestFit = true; }},
        {"minSize", [](DrawItem& item) { item.minSize += 2; }},
        {"maxSize", [](DrawItem& item) { item.maxSize += 2; }},
        {"hAlign", [](DrawItem& item) { item.hAlign = HAlign::Left; }},
        {"vAlign", [](DrawItem& item) { item.vAlign = VAlign::Top; }},
        {"outlineWidth", [](DrawItem& item) { item.outlineWidth = 4; }},
        {"outlineColor", [](DrawItem& item) { item.outlineColor = {1, 0, 0, 1}; }},
        {"lines", [](DrawItem& item) { item.lines = {"д", "ом"}; }},
        {"pixelSize", [](DrawItem& item) { item.pixelSize += 1; }},
        {"linesSize", [](DrawItem& item) { item.linesSize.x += 1; }},
        {"outlinePixels", [](DrawItem& item) { item.outlinePixels += 1; }},
    };
    const DrawItem base = label({400, 300}, {200, 60}, "дом");
    for (const Change& change : changes) {
        DrawItem changed = base;
        change.apply(changed);
        EXPECT_FALSE(looksTheSame(base, changed, 1, ShownFrame::kUnseenPixels)) << change.field;
        // The counterpart: an item equals itself even with no tolerance at all, so a comparison
        // that always reported a difference would fail here.
        EXPECT_TRUE(looksTheSame(base, base, 1, 0)) << change.field;
    }
}

TEST(DirtyRegion, IsTheWholeScreenWhenMostOfItChanged)
{
    struct Case {
        const char* what;
        std::function<void(DisplayList&)> change;
    };
    // The backdrop covers all 1280x800 pixels, so its colour alone dirties everything. The other
    // two changes belong to the list and not to an item, so comparing items would miss them.
    const Case cases[] = {
        {"the backdrop recoloured", [](DisplayList& list) { list.items[0].color = {1, 1, 0, 1}; }},
        {"another background colour", [](DisplayList& list) { list.background = {0, 0, 0, 1}; }},
        {"a canvas of another shape", [](DisplayList& list) { list.canvasSize = {1600, 800}; }},
    };
    for (const Case& c : cases) {
        DisplayList before = screen(), after = screen();
        c.change(after);
        EXPECT_TRUE(regionBetween(before, after).whole) << c.what;
    }
}

TEST(DirtyRegion, CoversWhereTwoOverlappingItemsSwappedPlaces)
{
    DisplayList before;
    // The squares span 200..400 and 280..480 on both axes and share 280..400. Swapping them
    // changes no item, only which one lies on top, so the shared 120x120 pixels are what must be
    // drawn again.
    before.items = {panel({300, 300}, {200, 200}, {1, 0, 0, 1}), panel({380, 380}, {200, 200}, {0, 0, 1, 1})};
    DisplayList after = before;
    std::swap(after.items[0], after.items[1]);
    DirtyRegion region = regionBetween(before, after);
    ASSERT_EQ(region.rects.size(), 1u);
    PixelRect overlap = intersectionOf(boundsOf(before.items[0]), boundsOf(before.items[1]));
    // Tests containment: cutting the rectangle to the overlap gives back the whole overlap. The
    // region may be larger, for instance the full box of either panel.
    EXPECT_EQ(intersectionOf(region.rects[0], overlap), overlap);
}

TEST(DirtyRegion, SmallStepsWaitUntilTheyAddUpToHalfAPixelAndRestExactly)
{
    const float tolerance = ShownFrame::kUnseenPixels;
    auto boundsFn = [](const DrawItem& item) { return boundsOf(item); };
    ShownFrame shown;
    DisplayList list = screen();
    shown.update(list, kViewport, kScreen, boundsFn, tolerance);

    // Steps are measured from the position last drawn, not from the previous list. The panel goes
    // 200, 200.3, 200.6: the first step is 0.3 off and waits, the second is 0.6 off and is drawn.
    // Measured from list to list, both would be 0.3 and a slow movement would never show.
    list.items[1].center.x += 0.3f;
    EXPECT_TRUE(shown.update(list, kViewport, kScreen, boundsFn, tolerance).isEmpty()) << "0.3 px: unseen";
    EXPECT_EQ(shown.list().items[1].center.x, 200) << "shown as it was drawn";

    list.items[1].center.x += 0.3f;
    EXPECT_FALSE(shown.update(list, kViewport, kScreen, boundsFn, tolerance).isEmpty()) << "0.6 px from what shows";
    EXPECT_FLOAT_EQ(shown.list().items[1].center.x, 200.6f);

    list.items[1].center.x += 0.2f;
    EXPECT_TRUE(shown.update(list, kViewport, kScreen, boundsFn, tolerance).isEmpty());
    // The panel now stands at 200.8 but shows at 200.6. Settling draws such leftovers whatever
    // their size, and a second call must find none.
    DirtyRegion settled = shown.settle(boundsFn);
    EXPECT_FALSE(settled.isEmpty()) << "coming to rest, the last step shows";
    EXPECT_FLOAT_EQ(shown.list().items[1].center.x, 200.8f);
    EXPECT_TRUE(shown.settle(boundsFn).isEmpty()) << "nothing more to settle";
}

// A train that came to rest a fraction of a pixel from where it shows lags behind every
// list while the sun goes on turning: it is not drawn again, whatever shifts around it,
// until the screen comes to rest, and then exactly where it is.
TEST(DirtyRegion, AnItemAtRestJustOffWhereItShowsWaitsWhileOthersMoveAndThenRestsExactly)
{
    const float tolerance = ShownFrame::kUnseenPixels;
    auto boundsFn = [](const DrawItem& item) { return boundsOf(item); };
    struct Case {
        const char* what;
        std::function<void(std::vector<DrawItem>&, int frame)> change;  // besides the item at rest and the turning one
        // Needed because the shown list follows the new list's order: an item put in front moves
        // the resting one from index 1 to 2, and erasing the backdrop moves it to 0.
        std::function<std::size_t(int frame)> restingAt;                // where the item at rest is in the list
    };
    const Case cases[] = {
        {"the list as it was", [](std::vector<DrawItem>&, int) {}, [](int) { return std::size_t{1}; }},
        {"an item appears in front of it",
         [](std::vector<DrawItem>& items, int frame) {
             if (frame >= 4) items.insert(items.begin(), panel({1100, 100}, {20, 20}));
         },
         [](int frame) { return std::size_t{frame >= 4 ? 2u : 1u}; }},
        {"an item before it goes",
         [](std::vector<DrawItem>& items, int frame) {
             if (frame >= 4) items.erase(items.begin());
         },
         [](int frame) { return std::size_t{frame >= 4 ? 0u : 1u}; }},
    };
    const int frames = 8;
    for (const Case& c : cases) {
        ShownFrame shown;
        DisplayList list = screen();
        shown.update(list, kViewport, kScreen, boundsFn, tolerance);
        DrawItem resting = list.items[1];
        // A quarter of a pixel stays under the tolerance, so the item lags at 200 while its list
        // says 200.25.
        resting.center.x += 0.25f;
        for (int frame = 1; frame <= frames; ++frame) {
            DisplayList next = screen();
            next.items[1] = resting;
            // Turning 3 degrees a frame makes every update find a real change, so the resting item
            // is tested beside a region that is not empty.
            next.items[2].angle = 3.0f * static_cast<float>(frame);  // the picture turns on
            c.change(next.items, frame);
            DirtyRegion region = shown.update(next, kViewport, kScreen, boundsFn, tolerance);
            // Up to frame 3 only the picture differs, so no rectangle may touch the resting item.
            // From frame 4 that no longer holds: erasing the full-screen backdrop uncovers the
            // item's place as well.
            if (frame < 4) {
                for (const PixelRect& rect : region.rects)
                    EXPECT_FALSE(overlaps(rect, boundsOf(resting))) << c.what << ", frame " << frame;
            }
            // Checked on all frames, including those where the list shifted: the lagging item must
            // be matched to its old self and keep the drawn position, even if its pixels are drawn
            // again for another reason.
            EXPECT_EQ(shown.list().items[c.restingAt(frame)].center.x, 200)
                << c.what << ": shown as it was drawn, frame " << frame;
        }
        std::size_t at = c.restingAt(frames);
        DirtyRegion settled = shown.settle(boundsFn);
        ASSERT_FALSE(settled.isEmpty()) << c.what;
        EXPECT_FLOAT_EQ(shown.list().items[at].center.x, 200.25f) << c.what;
        // One settled rectangle has to contain the item's whole box at 200.25; a partial one would
        // leave stale pixels at its edge.
        EXPECT_TRUE(std::any_of(settled.rects.begin(), settled.rects.end(),
                                [&](const PixelRect& rect) { return intersectionOf(rect, boundsOf(resting)) == boundsOf(resting); }))
            << c.what;
        EXPECT_TRUE(shown.settle(boundsFn).isEmpty()) << c.what << ": nothing more to settle";
    }
}

TEST(DirtyRegion, AForgottenScreenIsDrawnWhole)
{
    auto boundsFn = [](const DrawItem& item) { return boundsOf(item); };
    ShownFrame shown;
    shown.update(screen(), kViewport, kScreen, boundsFn);
    // An identical list gives an empty region, which shows that the whole redraw further down
    // comes from forgetting and not from the list.
    EXPECT_TRUE(shown.update(screen(), kViewport, kScreen, boundsFn).isEmpty());
    shown.forget();
    EXPECT_TRUE(shown.update(screen(), kViewport, kScreen, boundsFn).whole);
    // The update before has filled the frame again, so the changed screen rectangle is the only
    // difference left.
    EXPECT_TRUE(shown.update(screen(), kViewport, {0, 0, 1024, 768}, boundsFn).whole) << "another window size";
}

TEST(DirtyRegionBuilder, MergesIntoAFewRectanglesThatCoverEveryChange)
{
    DirtyRegionBuilder builder(kScreen);
    std::vector<PixelRect> added;
    for (int i = 0; i < 20; ++i) {
        // The squares lie within x 40..1210 and y 40..210. Even one box around all of them is
        // 1170x170 = 198,900 pixels, about a fifth of the screen, so merging cannot turn the
        // region into a whole one.
        PixelRect rect{40 + 60 * i, 40 + 70 * (i % 3), 30, 30};
        added.push_back(rect);
        builder.add(rect);
    }
    DirtyRegion region = builder.build();
    ASSERT_FALSE(region.whole);
    EXPECT_LE(region.rects.size(), DirtyRegionBuilder::kMostRects);
    for (const PixelRect& rect : added) {
        // Merging may only enlarge: each added rectangle has to lie complete within a single
        // result, not be pieced together from several.
        bool covered = std::any_of(region.rects.begin(), region.rects.end(),
                                   [&](const PixelRect& r) { return intersectionOf(r, rect) == rect; });
        EXPECT_TRUE(covered) << rect.x << "," << rect.y;
    }
}

TEST(DirtyRegionBuilder, MergesOverlapsClipsToTheScreenAndIgnoresNothing)
{
    DirtyRegionBuilder builder(kScreen);
    builder.add({100, 100, 50, 50});
    // The union is 70x60 = 4200 pixels, against 5000 for the two drawn apart.
    builder.add({120, 110, 50, 50});  // mostly over the first: one rectangle is cheaper
    // Clipped at the right and bottom edges, 30x20 pixels remain. The next two, one without width
    // and one wholly off the screen, must add no rectangle.
    builder.add({1250, 780, 100, 100});
    builder.add({500, 500, 0, 40});
    builder.add({-500, -500, 10, 10});
    DirtyRegion region = builder.build();
    ASSERT_EQ(region.rects.size(), 2u);
    EXPECT_EQ(region.rects[0], (PixelRect{100, 100, 70, 60}));
    EXPECT_EQ(region.rects[1], (PixelRect{1250, 780, 30, 20}));
}

TEST(DirtyRegionBuilder, MergesTwoRectanglesOnlyWhereThatCostsLessThanARectangle)
{
    // Taken from the constant so that the cases follow it when it is tuned. The first rectangle
    // ends at x 200 and both are 100 high, so each column of gap adds 100 pixels to the union. If
    // the cost were 4000, a gap of 39 columns would waste 3900 and merge, and one of 41 would
    // waste 4100 and stay apart.
    const auto spare = static_cast<int>(DirtyRegionBuilder::kPixelsPerRect);
    struct Case {
        const char* what;
        PixelRect second;  // beside {100, 100, 100, 100}
        std::size_t rects;
    };
    const Case cases[] = {
        {"overlapping", {150, 120, 100, 60}, 1},
        {"apart by a column of fewer pixels than a rectangle costs", {200 + spare / 100 - 1, 100, 100, 100}, 1},
        {"apart by more", {200 + spare / 100 + 1, 100, 100, 100}, 2},
        {"far apart", {900, 600, 100, 100}, 2},
    };
    for (const Case& c : cases) {
        DirtyRegionBuilder builder(kScreen);
        builder.add({100, 100, 100, 100});
        builder.add(c.second);
        DirtyRegion region = builder.build();
        ASSERT_EQ(region.rects.size(), c.rects) << c.what;
        if (c.rects == 1) {
            EXPECT_EQ(region.rects[0], unionOf({100, 100, 100, 100}, c.second)) << c.what;
        }
    }
}

// The sun's twelve turning rays, where they are and where they were: a rectangle each, not
// fewer rectangles with the sky between the rays in them.
TEST(DirtyRegionBuilder, FollowsTheSunsRaysARectangleARay)
{
    DirtyRegionBuilder builder(kScreen);
    std::vector<PixelRect> rays;
    for (int ray = 0; ray < 12; ++ray) {
        float angle = radians(30.0f * static_cast<float>(ray) + 10.0f);
        // Centres lie on a circle of radius 126 around (400, 400), 30 degrees apart; ray 0, at 10
        // degrees, is near (422, 276). The box is turned by the same angle, so its long side
        // points outwards.
        Vec2 center{400 + 126 * std::sin(angle), 400 - 126 * std::cos(angle)};
        rays.push_back(boundsOfTurnedBox(center, {30, 56}, 30.0f * static_cast<float>(ray) + 10.0f, 2));
    }
    for (const PixelRect& ray : rays) builder.add(ray);
    // These come after all the current rays, so each must find its partner among twelve rather
    // than merge with the last one added. The 24 rectangles then end as 12.
    for (const PixelRect& ray : rays) builder.add({ray.x + 2, ray.y + 1, ray.w, ray.h});  // a frame earlier
    DirtyRegion region = builder.build();
    EXPECT_EQ(region.rects.size(), rays.size());
}

TEST(DirtyRegionBuilder, MostOfTheScreenIsAllOfIt)
{
    DirtyRegionBuilder builder(kScreen);
    // 640x700 = 448,000 of the screen's 1,024,000 pixels, about 44 percent.
    builder.add({0, 0, 640, 700});
    EXPECT_FALSE(builder.build().whole) << "under half";
    // Another 70,000 pixels make 518,000, just over half. The same builder is built twice, so
    // build() must keep what was added before.
    builder.add({700, 0, 100, 700});
    EXPECT_TRUE(builder.build().whole) << "over half";
}

}  // namespace
}  // namespace chitayka
