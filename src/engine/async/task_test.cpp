/*
 * Checks how tasks wait, stop, fail and combine, by stepping the engine's clock and comparing the
 * notes they leave. A test starts tasks on a component, runs frames or seconds and then takes the
 * notes, in the order they were made. Taking them empties the list, so an expectation covers only
 * what has happened since the one before.
 */
#include "engine/async/scheduler.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using namespace testing;

class TaskTest : public EngineTest {
protected:
    // `what` is taken by value because the coroutine outlives the call: a reference could dangle
    // by the time the wait ends.
    Task<> NoteAfter(double seconds, std::string what) {
        co_await Seconds(seconds);
        Note(what)();
    }
    static Task<int> FailAfter(double seconds) {
        co_await Seconds(seconds);
        throw Error("failed");
    }
};

TEST_F(TaskTest, WaitsEndOnTime) {
    owner->Run([&]() -> Task<> {
        Note("begun")();
        co_await EndOfFrame();
        co_await NoteAfter(0, "next");
    });
    owner->After(1, Note("second"));
    owner->Every(0.45, Note("tick"));
    EXPECT_EQ(TakeNotes(), "begun");
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "");
    // Frame 49 falls short of one second and frame 50 reaches it; the ticks at 0.45 and 0.9 are
    // past by then.
    RunFrames(48);
    EXPECT_EQ(TakeNotes(), "next tick tick");
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "second");
}

TEST_F(TaskTest, ATaskMayEndItselfAndIsFreedAtItsNextWait) {
    Routine self;
    Ref<Component> runner;
    const std::map<std::string, std::function<void()>> endings = {
        {"stop itself", [&] { self.Stop(); }},
        {"stop all", [&] { runner->StopRoutines(); }},
        {"hide the node", [&] { runner->Self()->Hide(); }},
        {"destroy the node", [&] { runner->Self()->DestroyNow(); }},
    };
    for (const auto& [name, end] : endings) {
        runner = Square(name)->Add<Component>();
        const auto held = std::make_shared<std::string>("alive");
        auto inner = [&]() -> Task<> {
            const auto local = held;
            // Run starts the body at once, so without this wait `end` would run before `self` has
            // been assigned.
            co_await NextFrame();
            end();
            // `local` lives in the coroutine's frame, so this would read freed memory if ending
            // the task destroyed it on the spot.
            Note (*local)();
        };
        self = runner->Run([&, held]() -> Task<> {
            co_await inner();
            Note("went on")();
        });
        RunFrames(3);
        EXPECT_EQ(TakeNotes(), "alive") << name;
        EXPECT_EQ(held.use_count(), 1) << name;
    }
}

TEST_F(TaskTest, AFailureReachesTheAwaiterOrEndsThatTaskAlone) {
    owner->Run([&]() -> Task<> {
        try {
            co_await FailAfter(0);
        } catch (const Error&) {
            Note("caught")();
        }
        co_await FailAfter(0);
        Note("went on")();
    });
    owner->After(0.1, Note("other"));
    RunFor(1);
    EXPECT_EQ(TakeNotes(), "caught other");
    EXPECT_THAT(TakeFaults(), ElementsAre("failed"));
}

TEST_F(TaskTest, WhenAllRunsSideBySideAndItsBranchesEndWithIt) {
    auto both = [&]() -> Task<> {
        co_await WhenAll(NoteAfter(1, "slow"), NoteAfter(0.5, "quick"));
        Note("both")();
    };
    owner->Run(both);
    RunFor(1.1);
    EXPECT_EQ(TakeNotes(), "quick slow both");

    const Routine stopped = owner->Run(both);
    // The failure at 0.2 seconds ends the other branch before its note at 1.
    owner->Run(WhenAll(NoteAfter(1, "after a failure"), []() -> Task<> { co_await FailAfter(0.2); }()));
    RunFor(0.6);
    stopped.Stop();
    RunFor(1);
    EXPECT_EQ(TakeNotes(), "quick");
    EXPECT_THAT(TakeFaults(), ElementsAre("failed"));
    EXPECT_EQ(Scheduler::Count(), 0);
}

TEST_F(TaskTest, RetryStopsAtTheFirstSuccessOrTheLastTry) {
    int tries = 0;
    // Tries 1 and 2 fail and 3 succeeds; the second Retry uses up 4 and 5, and its last failure
    // ends the task.
    auto third_time_lucky = [&]() -> Task<int> { co_return ++tries % 3 == 0 ? tries : co_await FailAfter(0); };
    owner->Run([&]() -> Task<> {
        EXPECT_EQ(co_await Retry(5, third_time_lucky), 3);
        co_await Retry(2, third_time_lucky);
    });
    RunFor(1);
    EXPECT_EQ(tries, 5);
    EXPECT_THAT(TakeFaults(), ElementsAre("failed"));
}

}  // namespace
}  // namespace engine
