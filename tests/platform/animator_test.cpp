#include <gtest/gtest.h>

#include "platform/motion/animator.hpp"
#include "platform/layout/layout_loader.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// A train that rocks while it "move"s and whose second wagon hops on "slova".
constexpr const char* kTrainLayout = R"({
  "roots": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Train", "rect": { "size": [600, 100] },
      "components": [ { "type": "Animator", "animations": {
        "move":  { "tweens": [ { "kind": "punchScale", "punch": [0.1, 0.1, 0], "duration": 0.5, "loops": -1 } ] },
        "slova": { "tweens": [ { "kind": "localY", "by": 30, "duration": 0.4, "target": "Wagon2" } ] }
      } } ],
      "children": [ { "name": "Wagon2", "rect": { "size": [100, 100] } } ] }
  ] } ]
})";

class Animations : public testing::EngineFixture {
protected:
    void SetUp() override
    {
        LayoutLoader loader(engine->resources());
        LoadedLayout layout = loader.load("layouts/Train.json", kTrainLayout);
        ASSERT_TRUE(layout.ok()) << layout.errorText();
        for (auto& root : layout.roots) engine->addRoot(std::move(root));
        train = engine->find("Canvas/Train");
        animator = train->get<Animator>();
    }
    Node* train = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animations, AFlagAnimatesWhileTrueAndPutsTheNodeBackWhenFalse)
{
    animator->setBool("move", true);
    advance(0.15);
    EXPECT_GT(train->localScale().x, 1.09f);
    advance(2);
    EXPECT_GT(engine->tweens().runningCount(), 0u) << "rocks for as long as the flag is on";
    animator->setBool("move", false);
    EXPECT_EQ(train->localScale(), (Vec3{1, 1, 1}));
    frame();
    EXPECT_EQ(engine->tweens().runningCount(), 0u);
    EXPECT_FALSE(animator->getBool("move"));
}

TEST_F(Animations, ATriggerPlaysItsTweensOnceOnItsTarget)
{
    animator->setTrigger("slova");
    animator->setTrigger("unknown");  // nothing bound: only recorded
    advance(0.5);
    EXPECT_EQ(engine->find("Canvas/Train/Wagon2")->localPosition().y, 30.0f);
    EXPECT_EQ(animator->triggerCount("slova"), 1);
    EXPECT_EQ(animator->lastTrigger(), "unknown");
}

TEST(AnimationLayouts, AnUnknownKindOrTargetIsALoadError)
{
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    Resources resources(backend);
    LayoutLoader loader(resources);
    std::string broken = kTrainLayout;
    broken.replace(broken.find("\"Wagon2\" } ] }"), 8, "\"Wagon9\"");
    LoadedLayout layout = loader.load("layouts/Train.json", broken);
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.errorText().find("Wagon9"), std::string::npos) << layout.errorText();
}

}  // namespace
}  // namespace chitayka
