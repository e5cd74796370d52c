/*
 * Plays tweens on squares, moves the clock forward by fixed amounts and compares positions,
 * scales, alphas and notes with what is expected. Callbacks leave the notes in the order in which
 * they run. Besides plain motions, the tests cover easing curves, nested sequences and what ends a
 * tween early.
 */
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using TweenTest = EngineTest;

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutExpo); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Eased(ease, 0), 0) << i;
        EXPECT_EQ(Eased(ease, 1), 1) << i;
        for (int step = 0; step < 1000; ++step) {
            ASSERT_NEAR(Eased(ease, step / 1000.f), Eased(ease, (step + 1) / 1000.f), 0.05) << i << " at " << step;
        }
    }
}

TEST_F(TweenTest, MotionsTakeTheirPathAndEndExactly) {
    const auto mover = Square("mover"), jumper = Square("jumper"), punched = Square("punched"), swing = Square("swing");
    owner->Play(MoveTo(mover, Vec2(4, 0), 1).Then(Note("there")));
    owner->Play(JumpLocalTo(jumper, {200, 0}, 80, 1, 1));
    owner->Play(PunchScale(punched, {1, 1}, 1));
    owner->Play(MoveLocalXTo(swing, 100, 0.5f).Loops(2, true));
    RunFor(0.5);
    // After half the time the default ease has covered three quarters of the way: 4 units are 400
    // pixels here, and 0.75 of that is 300.
    EXPECT_THAT(mover->position, IsAt(300, 0));
    EXPECT_THAT(jumper->position, IsAt(100, 80));
    EXPECT_THAT(swing->position, IsAt(100, 0));
    RunFor(0.5);
    EXPECT_THAT(mover->position, IsAt(400, 0));
    EXPECT_THAT(jumper->position, IsAt(200, 0));
    EXPECT_THAT(punched->scale, IsAt(1, 1));
    EXPECT_THAT(swing->position, IsAt(0, 0));
    EXPECT_EQ(TakeNotes(), "there");
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, ASequenceStartsEachMotionFromWhereTheLastLeftOff) {
    const auto a = Square("a"), b = Square("b");
    Sequence inner;
    inner.Call(Note("inner")).Append(MoveLocalXTo(a, 300, 1).With(Ease::Linear)).Join(FadeTo(b, 0, 0.5f));
    owner->Run([&]() -> Task<> {
        co_await Sequence().Append(MoveLocalXTo(a, 100, 1)).Pause(1).Append(inner).Call(Note("end"));
        Note("awaited")();
    });
    RunFor(1.5);
    EXPECT_TRUE(IsTweening(b));
    EXPECT_EQ(TakeNotes(), "");
    RunFor(1);
    // The inner move starts at 2 s from 100, not from the 0 where a stood when inner was built, so
    // halfway to 300 is 200.
    EXPECT_THAT(a->position, IsAt(200, 0));
    EXPECT_EQ(b->alpha, 0);
    EXPECT_FALSE(IsTweening(b));
    RunFor(0.6);
    EXPECT_EQ(TakeNotes(), "inner end awaited");
}

TEST_F(TweenTest, ItOutlivesItsTargetButNotItsTaskOrItsOwner) {
    const auto doomed = Square("doomed"), left = Square("left");
    owner->Play(ScaleTo(doomed, 2, 1).Then(Note("time passed")));
    const Routine task = owner->Run([&]() -> Task<> { co_await RotateTo(left, 100, 1).With(Ease::Linear); });
    owner->Play(Sequence().Pause(2).Call([&] { owner->DestroyNow(); }).Call(Note("after its owner")));
    RunFor(0.5);
    doomed->DestroyNow();
    task.Stop();
    RunFor(2);
    // Stopped at 0.5 s, halfway through a linear turn to 100. The tween of the destroyed square
    // still runs out and leaves its note, while the owner's end at 2 s cuts off the last call.
    EXPECT_NEAR(left->rotation, 50, 0.01);
    EXPECT_EQ(TakeNotes(), "time passed");
}

}  // namespace
}  // namespace engine
