// The cases that the scene DragWidgets, which tests/framework_scenes_test.cpp plays, does not reach.
#include "engine/testing/engine_fixture.h"
#include "framework/drag/adsorb_ui.h"
#include "framework/drag/colliders.h"
#include "framework/drag/constraint_path.h"
#include "framework/drag/drag_object.h"
#include "framework/drag/drag_ui.h"

namespace OrvaneEngine {
namespace {

using namespace engine;

class Dragging : public EngineTest {
protected:
    const Ref<Node> node = Square("thing");
};

TEST_F(Dragging, StaysInItsBoxAndSuspendsItsButton) {
    auto& drag = node->Add<DragUI>();
    auto& button = node->Add<Button>();
    drag.content = {200, 100};
    drag.UpPointerEvent.Add(owner, [](Ref<Node> dropped) { dropped->Hide(); });
    PointAt({10, 0}), Hold(Key::MouseLeft, true), PointAt({160, 120});
    EXPECT_THAT(node->position, IsAt(0, 0));
    PointAt({160, 90});
    EXPECT_THAT(node->position, IsAt(150, 90));

    Hold(Key::MouseLeft, false);
    EXPECT_FALSE(button.interactable);
    RunFrames(1);
    EXPECT_TRUE(button.interactable);
}

TEST_F(Dragging, ReportsEachSideEveryFrameAndEachCrossingOnce) {
    auto& snap = node->Add<AdsorbUI>();
    snap.adsorbEvent.Add(owner, Note("near"));
    snap.separateEvent.Add(owner, Note("far"));
    snap.onceAdsorbEvent.Add(owner, Note("entered"));
    AdsorbUI::AdsorbTrigger().Add(owner, [this](auto, AdsorbUI::AdsorbEventArgs args) {
        Note(std::array{"OUT", "IN", "AIM"}[static_cast<int>(args.state)])();
    });
    const std::pair<float, const char*> steps[] = {
        {100.01f, "far far"}, {100, "near entered IN near"}, {300, "far OUT far"}};
    for (const auto& [x, notes] : steps) {
        node->position.x = x;
        RunFrames(2);
        EXPECT_EQ(TakeNotes(), notes);
    }
    snap.AdsorbTarget(0);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "far AIM near entered IN");
}

TEST_F(Dragging, AnObjectMovesOnlyFromAPressOnItAndPastTheThreshold) {
    node->Add<BoxCollider>();
    node->Add<Collider2DCastRay>();
    node->Add<DragObject>();
    Drag({80, 0}, {20, 0});
    PointAt({10, 0}), Hold(Key::MouseLeft, true), PointAt({14, 0});
    EXPECT_THAT(node->position, IsAt(0, 0));
    PointAt({16, 0});
    EXPECT_THAT(node->position, IsAt(6, 0));
}

TEST_F(Dragging, ACoveredColliderIsHitOnlyAsOneOfAGroupAndACircleIsNoBox) {
    node->Add<BoxCollider>().trigger = true;
    auto& ray = node->Add<Collider2DCastRay>();
    auto& trigger = node->Add<Collider2DTrigger>();
    Collider2DTrigger::ColliderTrigger().Add(owner, [this](auto, auto) { Note("contact")(); });
    Square("cover")->Add<CircleCollider>();
    RunFrames(2);
    EXPECT_FALSE(ray.CastRayWithScreenPoint(kScreenSize / 2.f, false));
    EXPECT_TRUE(ray.CastRayWithScreenPoint(kScreenSize / 2.f, true));
    EXPECT_EQ(TakeNotes(), "contact");
    EXPECT_FALSE(trigger.isTrigger);
}

TEST_F(Dragging, APathConvertsBetweenPointsAndFractions) {
    const Ref<Node> road = Node::Create("road");
    road->Add<EdgeCollider>();
    auto& path = road->Add<ConstraintPath>();
    path.NormalPoints(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 0}, {10, 10}});
    EXPECT_THAT(path.GetIndexPoint({5, 3}), IsAt(5, 0));
    EXPECT_THAT(path.GetIndexPoint({5, 5}), IsAt(5, 0));
    EXPECT_FLOAT_EQ(path.GetIndexPercent({12, 4}), 0.7f);
    EXPECT_THAT(path.GetPercentPointOnSegs(0.7f), IsAt(10, 4));
    EXPECT_THAT(path.GetPercentPointOnSegs(2), IsAt(10, 10));
    EXPECT_THAT(path.GetPercentPointOnSegs(-1), IsAt(0, 0));
    EXPECT_THAT(path.ConstraintPosition({12, 4}), IsAt(12, 4));

    path.allowCollider = true;
    road->position = {5, 0};
    Vec2 point{12, 1};
    EXPECT_TRUE(path.ConstraintPosition(&point));
    EXPECT_THAT(point, IsAt(10, 1));
    float percent = 0;
    EXPECT_TRUE(path.ConstraintPosition({12, 1}, &percent));
    EXPECT_FLOAT_EQ(percent, 0.35f);

    road->Add<Collider2DCastRay>().targetCollider = road->Add<CircleCollider>();
    path.areaConstraints = true;
    EXPECT_FALSE(path.ConstraintPosition(&point));
}

}  // namespace
}  // namespace OrvaneEngine
