/*
 * Checks that a loop which sleeps between frames, for as long as Time::UntilWake permits, delays
 * nothing. The fixture runs a task under such a loop and measures it; the first test feeds it
 * several ways to wait about a second, and the second looks at the permitted sleep itself.
 */
#include "engine/audio/testing/media.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class Resting : public EngineTest {
protected:
    static constexpr double kLongestRest = 100;

    /// Seconds until the task ends, under a loop that rests for as long as it is allowed to.
    double SecondsUntilDone(std::function<Task<>()> task) {
        const double start = Time::Now();
        const Routine routine = owner->Run(std::move(task));
        // Rests until one frame short of the wake moment, since the RunFrames(1) that follows
        // takes time of its own; a moment less than a frame away means no rest.
        for (RunFrames(1); routine.Running(); RunFrames(1))
            Time::Rest(std::clamp(Time::UntilWake() - kFrame, 0.0, kLongestRest));
        return Time::Now() - start;
    }

    const Ref<Node> node = Square("actor");
};

TEST_F(Resting, MakesNothingLate) {
    AudioSource& speaker = node->Add<AudioSource>();
    speaker.clip = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=0.5", "a.mp3"), "line");
    Animator& animator = node->Add<Animator>();
    animator.states["wait"] = {.length = 1};

    const std::map<std::string, std::function<Task<>()>> kOneSecondOf = {
        {"a timer", []() -> Task<> { co_await Seconds(1); }},
        {"frames", []() -> Task<> { co_await Frames(50); }},
        {"a tween", [&]() -> Task<> { co_await FadeTo(node, 1, 1); }},
        {"a task that waits for a younger one",
         [&]() -> Task<> {
             bool done = false;
             owner->After(1, [&] { done = true; });
             co_await Until([&] { return done; });
         }},
        {"a delayed voice",
         [&]() -> Task<> {
             speaker.PlayDelayed(0.5f);
             co_await Until([&] { return !speaker.Playing(); });
         }},
        {"an animator",
         [&]() -> Task<> {
             animator.Trigger("wait");
             co_await Until([&] { return animator.State().empty(); });
         }},
        {"counting frame lengths", []() -> Task<> {
             float counted = 0;
             // The condition itself adds up the frame lengths, so a skipped or doubled check would
             // change the sum.
             co_await Until([&] { return (counted += Time::Delta()) >= 1; });
         }}};
    for (const auto& [name, task] : kOneSecondOf) EXPECT_NEAR(SecondsUntilDone(task), 1, 0.1) << name;
}

TEST_F(Resting, LastsUntilTheNextTimer) {
    owner->After(9, [] {});
    owner->After(5, [] {});
    owner->Play(FadeTo(node, 0, 0.5f));
    RunFor(1);
    // The half-second tween is over by now, and of the two timers the nearer is 5 - 1 = 4 seconds
    // away.
    EXPECT_NEAR(Time::UntilWake(), 4, 0.01);
}

}  // namespace
}  // namespace engine
