/*
 * Checks point tests, trigger events and falling bodies on small scenes of squares. The trigger
 * and body tests let frames run so that physics steps happen, then look at the noted events or at
 * where the nodes ended up.
 */
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using namespace testing;
using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, PointTestsFollowTheNodeAndFindTheFrontmostFirst) {
    const Ref<Collider> box = Square("box")->Add<BoxCollider>(), disc = Square("disc")->Add<CircleCollider>();
    EXPECT_THAT(Collider::AllAt({0.3f, 0}), ElementsAre(disc, box));
    // This corner lies about 0.64 from the middle, outside the disc's radius of 0.5 but inside the
    // box.
    EXPECT_EQ(Collider::At({0.45f, 0.45f}), box);

    box->Self()->rotation = 45, box->Self()->scale = {-1, 1};
    EXPECT_FALSE(Collider::At({0.45f, 0.45f}));
    // Turned by 45 degrees, the box reaches about 0.71 along the axis.
    EXPECT_EQ(Collider::At({0.65f, 0}), box);

    box->Self()->scale = {0, 0};
    disc->SetEnabled(false);
    EXPECT_FALSE(Collider::At({0, 0}));
}

TEST_F(PhysicsTest, ATriggerReportsExitsBeforeEntriesAndStaysInEveryStep) {
    Collider& piece = Square("piece", {0, 300})->Add<BoxCollider>();
    const auto a = Square("a"), b = Square("b", {300, 0});
    for (const auto& slot : {a, b}) slot->Add<CircleCollider>().trigger = true;
    Square("solid", {0, 300})->Add<BoxCollider>();
    int stays = 0;
    piece.on_trigger_enter.Add(owner, [&](Ref<Collider> other) { Note("+" + other->Self()->name)(); });
    piece.on_trigger_exit.Add(owner, [&](Ref<Collider> other) { Note("-" + other->Self()->name)(); });
    piece.on_trigger_stay.Add(owner, [&](Ref<Collider>) { ++stays; });
    auto move_to = [&](Vec2 position) { piece.Self()->position = position, RunFor(0.5); };

    move_to({0, 300}), move_to({300, 90});
    // Half a second is 30 steps, and the step of the entry counts as a stay too. The solid square
    // adds none, as neither side is a trigger.
    EXPECT_EQ(stays, 30);
    move_to({0, 0});
    a->Hide(), RunFrames(1);
    EXPECT_EQ(TakeNotes(), "+b -b +a -a");

    piece.on_trigger_enter.Add(owner, [&](Ref<Collider> other) { other->Self()->DestroyNow(); });
    move_to({300, 0});
    // The listener destroys b on entry, so no exit follows.
    EXPECT_EQ(TakeNotes(), "+b");
}

TEST_F(PhysicsTest, ABodyIsCarriedByItsJointAndThenFallsToTheFloor) {
    // The repeated point makes a section of no length, which is left out without a gap in the
    // floor.
    Square("floor", {0, -200})->Add<EdgeCollider>().points = {{-900, 0}, {0, 0}, {0, 0}, {900, 0}};
    const auto crate = Square("crate");
    crate->Add<BoxCollider>();
    crate->Add<Body>();
    TargetJoint& joint = crate->Add<TargetJoint>();
    joint.anchor = {0, 40}, joint.target = {3, 2};
    RunFor(2);
    EXPECT_LT(glm::distance(crate->ToWorld()(joint.anchor), joint.target), 0.05);

    joint.SetEnabled(false);
    RunFor(5);
    EXPECT_NEAR(crate->position.y, -150, 3);
    const Vec2 at_rest = crate->position;
    RunFor(5);
    // The Box2D world is new in each step, so contacts do not carry over and a resting crate could
    // creep.
    EXPECT_LT(glm::distance(crate->position, at_rest), 1);
}

}  // namespace
}  // namespace engine
