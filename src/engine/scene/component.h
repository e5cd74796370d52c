// Component: a piece of behaviour on a node, and the owner of the tasks, timers and tweens that it starts.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {

class Node;
class Tween;
class Visual;

class Component : public Object {
public:
    /// The node that carries this component.
    Ref<Node> Self() const { return node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that shows: only then does it get its per-frame calls.
    bool Live() const { return live_; }

    /// Whether it goes by the scene's time (Node::OnSceneTime), and not the app's.
    bool OnSceneTime() const;
    /// On the scene's time while a hold stops that (World::Hold): it gets no per-frame calls, and its tasks, tweens
    /// and animator wait where they are.
    bool Halted() const;
    /// Seconds of its own time, the scene's or the app's.
    double Now() const;
    /// Time::WakeAt for a moment of its own time.
    void WakeAt(double moment) const;

    /// Removes this component alone, at the end of the frame or at once.
    void Destroy();
    void DestroyNow();

    /// Runs a task up to its first wait and owns it from then on; while it is Halted, that first step waits too.
    /// It ends silently when this component is destroyed or its node is hidden; its failure is a fault.
    Routine Run(Task<> task);
    /// The same for a coroutine lambda, which is kept alive with its captures: `Run([this]() -> Task<> { ... });`
    template <class F>
        requires std::is_invocable_r_v<Task<>, F>
    Routine Run(F body) {
        return Run([](F kept) -> Task<> { co_await kept(); }(std::move(body)));
    }
    /// Timers; each is a routine like any other.
    Routine After(double seconds, std::function<void()> action);
    Routine Every(double seconds, std::function<void()> action);
    Routine EveryFrame(std::function<void()> action);
    void StopRoutines();

    /// Starts a tween without waiting for it. It ends when this component is destroyed.
    void Play(const Tween& tween);
    void StopTweens();

    /// Takes a routine into the set that StopRoutines ends. For the scheduler.
    void Adopt(Routine routine);
    /// For the drawing pass, where a dynamic_cast of every component in every frame would be too slow.
    virtual Visual* AsVisual() { return nullptr; }

protected:
    // In the order of a life. A failure in any of them is a fault and ends that call only.

    /// Once, hidden or not, when the fields of everything created with it are set.
    virtual void OnCreated() {}
    /// Each time it becomes live.
    virtual void OnEnabled() {}
    /// Once, before its first update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// After the frame's tasks, tweens and animators.
    virtual void OnLateUpdate() {}
    /// Each time it stops being live, also before OnDestroyed.
    virtual void OnDisabled() {}
    /// When the scene's time stops or goes on again, on a component that goes by it. What it plays falls silent.
    virtual void OnHold(bool /*held*/) {}
    /// The app is about to end.
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    /// Keeps it on the app's time wherever it is, for one that must go on while its scene is held, as a server
    /// answers its peers.
    void KeepAppTime() { app_time_ = true; }

private:
    friend class Node;
    friend class World;

    /// Calls OnEnabled or OnDisabled when being live has changed.
    void Refresh();

    Ref<Node> node_;
    std::vector<Routine> routines_;
    bool enabled_ = true, created_ = false, live_ = false, started_ = false, dying_ = false, app_time_ = false;
};

/// A component that lasts as long as the app: the owner for work that belongs to no scene.
Component& AppOwner();

}  // namespace engine
