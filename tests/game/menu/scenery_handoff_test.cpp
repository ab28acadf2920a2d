// The menu on a backend that plays looping scenery itself, as the browser's page does on
// its compositor: once the train has come, the turning sun alone is handed over, with its
// face drawn over the rays, and no frame is asked for it; while the sun still rises, or a
// panel lies over it, everything stays in the display list.
#include <cmath>
#include <string>
#include <vector>

#include "menu_fixture.hpp"
#include "platform/scenery_layer.hpp"

namespace chitayka {
namespace {

using testing::MenuFixture;

// An item as the screen shows it: window pixels, degrees clockwise.
struct Shown {
    Vec2 centre;
    Vec2 size;
    float angle;
};

float wrapped(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// A loop's value `later` seconds after the frame that handed it over, its keys in straight lines.
Vec2 valueOf(const SceneryLayer::Loop& loop, double later)
{
    double t = std::fmod(loop.intoLoop + later, static_cast<double>(loop.loopSeconds)) / loop.loopSeconds;
    float position = static_cast<float>(t) * static_cast<float>(loop.keys.size() - 1);
    std::size_t index = std::min(static_cast<std::size_t>(position), loop.keys.size() - 2);
    return lerp(loop.keys[index], loop.keys[index + 1], position - static_cast<float>(index));
}

// What the layer shows `later` seconds after it was handed over, piece by piece, as a
// compositor plays it: each piece's pose in its parent's, y down.
std::vector<Shown> played(const SceneryLayer& layer, double later)
{
    std::vector<Affine> at(layer.pieces.size());
    std::vector<Shown> out;
    for (std::size_t k = 0; k < layer.pieces.size(); ++k) {
        const SceneryLayer::Piece& piece = layer.pieces[k];
        float angle = piece.angle;
        Vec2 scale = piece.scale;
        for (const SceneryLayer::Loop& loop : piece.loops) {
            if (loop.property == SceneryLayer::Loop::Property::Turn) angle = valueOf(loop, later).x;
            else scale = valueOf(loop, later);
        }
        // In a space whose y points down, a turn from x towards y is clockwise on the screen.
        Affine parent = piece.parent < 0 ? layer.frame : at[static_cast<std::size_t>(piece.parent)];
        at[k] = parent * Affine::trs(piece.position, angle, scale);
        for (const DrawItem& item : piece.items) {
            const Affine& m = at[k];
            out.push_back({m.apply(item.center), {item.size.x * std::hypot(m.a, m.b), item.size.y * std::hypot(m.c, m.d)},
                           std::atan2(m.b, m.a) * 180.0f / kPi});
        }
    }
    return out;
}

class SceneryPlayedByTheBackend : public MenuFixture {
protected:
    SceneryPlayedByTheBackend()
    {
        backend.setPlaysScenery(true);
        engine->setDrawOnlyChanges(true);
    }

    // The items of the whole list that the backend's list lacks, in window pixels.
    std::vector<Shown> handedOverItems() const
    {
        DisplayList whole = engine->wholeTreeDisplayList();
        const DisplayList& rest = backend.lastFrame();
        Viewport viewport = Viewport::fit(backend.screenSize(), whole.canvasSize);
        std::vector<Shown> out;
        std::size_t j = 0;
        for (const DrawItem& item : whole.items) {
            if (j < rest.items.size() && rest.items[j] == item) {
                ++j;
                continue;
            }
            out.push_back({viewport.toScreen(item.center), Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * viewport.scale,
                           item.angle});
        }
        EXPECT_EQ(j, rest.items.size()) << "the backend's list is the whole one without some items";
        return out;
    }
    std::size_t wholeItems() const { return engine->wholeTreeDisplayList().items.size(); }
    FrameWait nextWait() const { return engine->nextFrame(now(), kFrame); }

    static void expectAlike(const std::vector<Shown>& seen, const std::vector<Shown>& wanted, const std::string& when)
    {
        ASSERT_EQ(seen.size(), wanted.size()) << when;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].centre.x, wanted[i].centre.x, 0.05f) << when << ", item " << i;
            EXPECT_NEAR(seen[i].centre.y, wanted[i].centre.y, 0.05f) << when << ", item " << i;
            EXPECT_NEAR(seen[i].size.x, wanted[i].size.x, 0.05f) << when << ", item " << i;
            EXPECT_NEAR(seen[i].size.y, wanted[i].size.y, 0.05f) << when << ", item " << i;
            EXPECT_NEAR(wrapped(seen[i].angle - wanted[i].angle), 0, 0.05f) << when << ", item " << i;
        }
    }
};

TEST_F(SceneryPlayedByTheBackend, WhileTheSunRisesAndTheTrainDrivesEverythingIsDrawn)
{
    for (double t : {0.5, 2.0, 2.9}) {
        advance(t - now());
        EXPECT_FALSE(backend.scenery().has_value()) << "at " << now();
        EXPECT_EQ(backend.lastFrame().items.size(), wholeItems()) << "at " << now();
        EXPECT_EQ(nextWait().kind, FrameWait::Kind::NextBeat);
    }
}

TEST_F(SceneryPlayedByTheBackend, TheTurningSunAloneIsHandedOverAndPlaysAsTheEngineWouldDrawIt)
{
    advance(10);  // the train stands, the sun has risen
    ASSERT_TRUE(backend.scenery().has_value());
    const SceneryLayer handed = *backend.scenery();
    // The rays' node and its twelve rays, the face over them.
    ASSERT_EQ(handed.pieces.size(), 13u);
    EXPECT_EQ(handed.pieces[0].parent, -1);
    ASSERT_EQ(handed.pieces[0].loops.size(), 1u);
    EXPECT_EQ(handed.pieces[0].loops[0].property, SceneryLayer::Loop::Property::Turn);
    EXPECT_EQ(handed.pieces[0].loops[0].keys.size(), 2u) << "a linear turn is exact with its ends";
    for (std::size_t k = 1; k < 13; ++k) {
        EXPECT_EQ(handed.pieces[k].parent, 0);
        ASSERT_EQ(handed.pieces[k].loops.size(), 1u);
        EXPECT_EQ(handed.pieces[k].loops[0].property, SceneryLayer::Loop::Property::Scale);
        EXPECT_EQ(handed.pieces[k].items.size(), 1u);
    }
    ASSERT_EQ(handed.over.size(), 1u);
    EXPECT_EQ(handed.over[0].picture, "ImagesLetter/солнце");
    EXPECT_EQ(backend.lastFrame().items.size(), wholeItems() - 13);

    // No frame is due for it until its loops end, some eight minutes after the menu opened.
    FrameWait wait = nextWait();
    EXPECT_EQ(wait.kind, FrameWait::Kind::EventOrTime);
    EXPECT_NEAR(wait.until, 500, 0.1);

    // Played on from where it was handed over, it shows what the engine draws then.
    std::vector<Shown> handedItems = handedOverItems();
    std::vector<Shown> face{handedItems.back()};
    handedItems.pop_back();
    expectAlike(played(handed, 0), handedItems, "as handed over");
    double handedAt = now();
    for (double later : {0.7, 2.6, 6.1}) {
        advance(handedAt + later - now());
        std::vector<Shown> then = handedOverItems();
        then.pop_back();
        expectAlike(played(handed, now() - handedAt), then, "played on by " + std::to_string(now() - handedAt) + " s");
    }
    const DrawItem& over = handed.over[0];
    EXPECT_NEAR(over.center.x, face[0].centre.x, 0.01f);
    EXPECT_NEAR(over.center.y, face[0].centre.y, 0.01f);
}

TEST_F(SceneryPlayedByTheBackend, APanelOverTheSunBringsItBackToTheListAndClosingItHandsItOverAgain)
{
    advance(10);
    ASSERT_TRUE(backend.scenery().has_value());
    play("tap @InfoButton\nwait 1.5\n");
    EXPECT_FALSE(backend.scenery().has_value()) << "the panel lies over the sun";
    EXPECT_EQ(backend.lastFrame().items.size(), wholeItems());
    EXPECT_EQ(nextWait().kind, FrameWait::Kind::NextBeat) << "the sun turns on the canvas";
    play("tap @InfoPanel/CloseButton\nwait 1.5\n");
    EXPECT_TRUE(backend.scenery().has_value());
    EXPECT_EQ(backend.lastFrame().items.size(), wholeItems() - 13);
}

TEST_F(SceneryPlayedByTheBackend, ABackendThatStopsPlayingItGetsTheSunDrawnOnEveryOtherBeat)
{
    advance(10);
    ASSERT_TRUE(backend.scenery().has_value());
    backend.setPlaysScenery(false);
    frame();
    EXPECT_EQ(backend.lastFrame().items.size(), wholeItems());
    FrameWait wait = nextWait();
    EXPECT_EQ(wait.kind, FrameWait::Kind::NextBeat);
    EXPECT_EQ(wait.beats, kSceneryBeats);
}

}  // namespace
}  // namespace chitayka
