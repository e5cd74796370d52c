// Calling back later. Pass a task to a component's Run: it ends without a call when that is hidden or destroyed.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace OrvaneEngine::Tools {

engine::Task<> DelayAction(std::function<void()> action, float delayTime);
engine::Task<> DelayOneFrame(std::function<void()> cb);
/// With a count of 0 or less it calls at once.
engine::Task<> DelayMultiFrame(std::function<void()> cb, int count);

/// A delayed call that can be put off or cancelled. Its wait runs on `host`, and ends with this object.
class DelayedTrigger {
public:
    DelayedTrigger(engine::Ref<engine::Component> host, std::function<void()> cb);
    /// Already waiting.
    DelayedTrigger(engine::Ref<engine::Component> host, float delay, std::function<void()> cb);
    DelayedTrigger(const DelayedTrigger&) = delete;
    DelayedTrigger& operator=(const DelayedTrigger&) = delete;

    /// Cancels, and with `active` waits anew.
    void Reset(engine::Ref<engine::Component> host, std::function<void()> cb, bool active, float delay);
    /// Restarts a pending wait; with `force`, starts one in any case. True when one was pending.
    bool ReDelay(float delay, bool force);
    /// True when a wait was pending. One that ended because its host was hidden still is.
    bool Cancel();

private:
    engine::Ref<engine::Component> _host;
    std::function<void()> _cb;
    std::optional<engine::ScopedRoutine> _routine;
};

}  // namespace OrvaneEngine::Tools
