/*
 * Lets a task wait for several others, or for a callback. WhenAll runs each task as a routine of
 * the current owner, wrapped in Report, which records its end or failure in a shared Outcome that
 * WhenAll polls.
 */
#include "engine/async/streams.h"

#include <memory>

#include "engine/async/scheduler.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

struct Outcome {
    size_t unfinished;
    std::exception_ptr error;
};

Task<> Report(Task<> task, std::shared_ptr<Outcome> outcome) {
    try {
        co_await task;
    } catch (...) {
        // Later failures are dropped; the first is the one thrown.
        if (!outcome->error) outcome->error = std::current_exception();
    }
    --outcome->unfinished;
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    auto outcome = std::make_shared<Outcome>(tasks.size());
    // Destroying these stops the branches still running, whether WhenAll returns, throws or is
    // itself stopped.
    std::vector<ScopedRoutine> branches;
    for (Task<>& task : tasks) branches.emplace_back(CurrentOwner().Run(Report(std::move(task), outcome)));
    co_await Until([&] { return outcome->unfinished == 0 || outcome->error; });
    if (outcome->error) std::rethrow_exception(outcome->error);
}

Task<> UntilCalled(std::function<void(Callback<>)> begin) {
    // Shared with the callback, which may outlive this task's frame.
    auto called = std::make_shared<bool>(false);
    begin({CurrentOwner(), [called] { *called = true; }});
    co_await Until([&] { return *called; });
}

}  // namespace engine
