#include "engine/async/scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"

namespace engine {
namespace detail {

/// One running task with the chain of tasks it awaits.
class Fiber : public Object {
public:
    Fiber(Component& owner, Task<> task) : owner_(owner), task_(std::move(task)), waiter_(task_->frame_) {}

    static inline Fiber* current = nullptr;

    Component& Owner() const { return owner_; }

    void Park(std::coroutine_handle<> waiter, const Wait& wait) {
        waiter_ = waiter;
        wait_ = &wait;
        parked_in_ = Time::Frame();
    }

    void Poll(Wait::Phase phase) {
        // One that was started while its owner was held has not run yet.
        if (!Alive() || running_ || (wait_ ? wait_->phase_ : Wait::Phase::Routines) != phase || owner_.Halted()) return;
        if (wait_ && phase == Wait::Phase::Routines && parked_in_ == Time::Frame()) return;
        Resume();
    }

    void Resume() {
        Fiber* outer = std::exchange(current, this);
        running_ = true;
        try {
            if (!wait_ || (wait_->over_() && Alive())) {
                // Another task may be waiting for what this one does.
                Time::StayAwake();
                waiter_.resume();
            }
            if (task_->frame_.done()) {
                Expire();
                task_->await_resume();
            }
        } catch (...) {
            Expire();
            ReportFault(std::current_exception());
        }
        running_ = false;
        current = outer;
        if (!Alive()) task_.reset();
    }

    /// A task that stops itself is still on the stack; Resume frees it once it has suspended.
    void Stop() {
        Expire();
        if (!running_) task_.reset();
    }

private:
    Component& owner_;
    std::optional<Task<>> task_;
    std::coroutine_handle<> waiter_;
    const Wait* wait_ = nullptr;
    int64_t parked_in_ = 0;
    bool running_ = false;
};

std::coroutine_handle<> Proceed(std::coroutine_handle<> next) noexcept {
    return Fiber::current->Alive() ? next : std::noop_coroutine();
}

}  // namespace detail

using detail::Fiber;

namespace {

Global<std::vector<std::unique_ptr<Fiber>>> fibers;

// The clock is a sum of frame lengths, so it can fall a hair short of a whole number of seconds.
constexpr double kClockSlack = 1e-6;

}  // namespace

Component& CurrentOwner() {
    if (!Fiber::current) throw Error("CurrentOwner is for use inside a task");
    return Fiber::current->Owner();
}

Routine Scheduler::Start(Component& owner, Task<> task) {
    Fiber& fiber = *fibers->emplace_back(std::make_unique<Fiber>(owner, std::move(task)));
    Routine routine(fiber);
    owner.Adopt(routine);
    if (!owner.Halted()) fiber.Resume();
    return routine;
}

void Scheduler::Resume(Wait::Phase phase) {
    // By index: a task may start others.
    for (size_t i = 0; i < fibers->size(); ++i) (*fibers)[i]->Poll(phase);
    std::erase_if(*fibers, [](const auto& fiber) { return !fiber->Alive(); });
}

int Scheduler::Count() { return static_cast<int>(std::ranges::count_if(*fibers, &Fiber::Alive)); }

void Routine::Stop() const {
    if (fiber_) fiber_->Stop();
}

void Wait::await_suspend(std::coroutine_handle<> waiter) const { Fiber::current->Park(waiter, *this); }

Wait Seconds(double seconds) {
    // By the time of the task's owner, so that a hold of the scene lengthens the wait by as long as it lasts.
    const bool scene = Fiber::current && Fiber::current->Owner().OnSceneTime();
    const auto now = scene ? &Time::SceneNow : &Time::Now;
    return Wait([=, end = now() + seconds - kClockSlack] {
        scene ? Time::WakeAtScene(end) : Time::WakeAt(end);
        return now() >= end;
    });
}

Wait Frames(int count) {
    return Wait(
        [end = Time::Frame() + count] {
            Time::StayAwake();
            return Time::Frame() >= end;
        },
        true);
}

Wait EndOfFrame() {
    return Wait([] { return true; }, false, Wait::Phase::EndOfFrame);
}

}  // namespace engine
