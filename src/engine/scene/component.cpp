/*
 * Keeps a component's live state in step with its node and ties the tasks, timers and tweens it
 * starts to its life. SetEnabled and the node both go through Refresh, which turns a change into
 * OnEnabled or OnDisabled. The timers are coroutines handed to Run, and they measure on the
 * component's own clock, the scene's or the app's.
 */
#include "engine/scene/component.h"

#include "engine/async/scheduler.h"
#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    const bool live = created_ && !dying_ && enabled_ && node_->Showing();
    if (live == live_) return;
    // Stored before the callback, so that a callback which calls SetEnabled re-enters here and
    // compares with the new state.
    live_ = live;
    if (live && !started_) World::Get().StartSoon(*this);
    Guard([&] { live ? OnEnabled() : OnDisabled(); });
}

bool Component::OnSceneTime() const { return !app_time_ && node_ && node_->OnSceneTime(); }

bool Component::Halted() const { return Time::SceneHeld() && OnSceneTime(); }

double Component::Now() const { return OnSceneTime() ? Time::SceneNow() : Time::Now(); }

void Component::WakeAt(double moment) const { OnSceneTime() ? Time::WakeAtScene(moment) : Time::WakeAt(moment); }

void Component::Destroy() { World::Get().DestroyLater(*this); }

void Component::DestroyNow() { World::Get().Destroy(*this); }

Routine Component::Run(Task<> task) { return dying_ ? Routine() : Scheduler::Start(*this, std::move(task)); }

Routine Component::After(double seconds, std::function<void()> action) {
    return Run([=]() -> Task<> {
        co_await Seconds(seconds);
        action();
    });
}

Routine Component::Every(double seconds, std::function<void()> action) {
    return Run([=, this]() -> Task<> {
        // Counts from fixed moments, so lateness does not add up: with 1 second, a wake at 1.02 is
        // followed by a wait of 0.98. With 0, as EveryFrame passes, the moment never moves on.
        for (double next = Now() + seconds;; next += seconds) {
            co_await Seconds(next - Now());
            // Guarded so that a failing action does not end the timer.
            Guard(action);
        }
    });
}

Routine Component::EveryFrame(std::function<void()> action) { return Every(0, std::move(action)); }

void Component::Adopt(Routine routine) {
    std::erase_if(routines_, [](const Routine& old) { return !old.Running(); });
    routines_.push_back(routine);
}

void Component::StopRoutines() {
    // The list is emptied first, so whatever a stopped routine does to routines_ cannot disturb
    // this loop.
    for (const Routine& routine : std::exchange(routines_, {})) routine.Stop();
}

void Component::Play(const Tween& tween) { Tweens::Start(*this, tween); }

void Component::StopTweens() { Tweens::StopAll(*this); }

Component& AppOwner() {
    static Global<Ref<Component>> owner;
    if (!*owner) {
        Ref<Node> node = Node::Create("App");
        node->KeepAcrossScenes();
        *owner = node->Add<Component>();
    }
    return **owner;
}

}  // namespace engine
