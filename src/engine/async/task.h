// Coroutines. A Task does nothing until it is awaited by another or run by a component, which then owns it.
//
//     Task<> Blink() { lamp->Show(); co_await Seconds(1); lamp->Hide(); }
//     Run(Blink());
//
// Take parameters by value: a reference may be gone by the time the task resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/scene/ref.h"

namespace engine {

namespace detail {

class Fiber;

/// `next`, unless the running routine has been stopped meanwhile: then it goes no further.
std::coroutine_handle<> Proceed(std::coroutine_handle<> next) noexcept;

struct PromiseBase {
    struct BackToCaller {
        std::coroutine_handle<> caller;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return Proceed(caller); }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    BackToCaller final_suspend() const noexcept { return {caller}; }
    void unhandled_exception() { error = std::current_exception(); }

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
};

template <class T>
struct Result {
    void return_value(T result) { value = std::move(result); }
    T Take() { return std::move(*value); }

    std::optional<T> value;
};

template <>
struct Result<void> {
    void return_void() {}
    void Take() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard("a task does nothing by itself: co_await it, or pass it to Run")]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::Result<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Task() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        frame_.promise().caller = caller;
        return detail::Proceed(frame_);
    }
    T await_resume() {
        if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
        return frame_.promise().Take();
    }

private:
    friend class detail::Fiber;

    explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

    std::coroutine_handle<promise_type> frame_;
};

/// A handle on a task that a component runs. Dropping the handle leaves the task running.
class Routine {
public:
    Routine() = default;
    explicit Routine(Ref<detail::Fiber> fiber) : fiber_(fiber) {}

    bool Running() const { return static_cast<bool>(fiber_); }
    /// Harmless when it has ended, and allowed from inside the task.
    void Stop() const;

private:
    Ref<detail::Fiber> fiber_;
};

/// Stops a routine when it goes out of scope, or when it is given another.
class ScopedRoutine {
public:
    ScopedRoutine(Routine routine = {}) : routine_(routine) {}
    ScopedRoutine(ScopedRoutine&& other) noexcept : routine_(std::exchange(other.routine_, {})) {}
    ScopedRoutine& operator=(ScopedRoutine&& other) noexcept {
        std::exchange(routine_, std::exchange(other.routine_, {})).Stop();
        return *this;
    }
    ~ScopedRoutine() { routine_.Stop(); }

    bool Running() const { return routine_.Running(); }
    void Stop() const { routine_.Stop(); }

private:
    Routine routine_;
};

/// Something a task waits for. From the next frame on it is asked, once a frame, whether it is over.
class [[nodiscard("a wait does nothing by itself: co_await it")]] Wait {
public:
    enum class Phase { Routines, EndOfFrame };

    explicit Wait(std::function<bool()> over, bool may_be_over_already = false, Phase phase = Phase::Routines)
        : over_(std::move(over)), may_be_over_already_(may_be_over_already), phase_(phase) {}

    bool await_ready() const { return may_be_over_already_ && over_(); }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const noexcept {}

private:
    friend class detail::Fiber;

    std::function<bool()> over_;
    bool may_be_over_already_;
    Phase phase_;
};

/// Always at least one frame, also for 0.
Wait Seconds(double seconds);
Wait Frames(int count);
inline Wait NextFrame() { return Frames(1); }
/// Until this frame has been drawn.
Wait EndOfFrame();
/// Until the condition holds; no time at all when it holds now.
inline Wait Until(std::function<bool()> condition) { return Wait(std::move(condition), true); }

}  // namespace engine
