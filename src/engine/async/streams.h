// Ways to combine tasks, and a value that reports its changes.
// Timers, intervals and per-frame steps are Component::After, Every and EveryFrame.
#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/scene/event.h"

namespace engine {

/// Runs the tasks side by side until all have ended. The first failure stops the others and is thrown.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... More>
Task<> WhenAll(Task<> first, More... more) {
    std::vector<Task<>> tasks;
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(more)), ...);
    return WhenAll(std::move(tasks));
}

/// Both results, the tasks running side by side.
template <class A, class B>
Task<std::pair<A, B>> Zip(Task<A> first, Task<B> second) {
    auto store = []<class T>(Task<T> task, std::optional<T>* result) -> Task<> { *result = co_await task; };
    std::optional<A> a;
    std::optional<B> b;
    co_await WhenAll(store(std::move(first), &a), store(std::move(second), &b));
    co_return std::pair(std::move(*a), std::move(*b));
}

/// Awaits `attempt()` until it succeeds, at most `tries` times; the last failure is thrown.
template <class F>
auto Retry(int tries, F attempt) -> decltype(attempt()) {
    for (; tries > 1; --tries) {
        try {
            co_return co_await attempt();
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the next try answers it
        }
    }
    co_return co_await attempt();
}

/// Awaits an operation that reports by callback: `co_await UntilCalled([](Callback<> done) { Open(done); });`
Task<> UntilCalled(std::function<void(Callback<>)> begin);

template <class T>
class Observable {
public:
    explicit Observable(T value = {}) : value_(std::move(value)) {}

    const T& Get() const { return value_; }
    void Set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        changed_.Raise(value_);
    }
    /// Calls the listener now, and again after every change.
    void Subscribe(Callback<T> listener) {
        changed_.Add(listener);
        listener(value_);
    }

private:
    T value_;
    Event<T> changed_;
};

}  // namespace engine
