/*
 * Makes calls after a time or a number of frames. DelayedTrigger keeps its wait in `_routine`;
 * ReDelay and Reset first drop the old wait through Cancel, so a trigger has at most one pending.
 */
#include "framework/tools/timing.h"

namespace OrvaneEngine::Tools {

using namespace engine;

Task<> DelayAction(std::function<void()> action, float delayTime) {
    co_await Seconds(delayTime);
    action();
}

Task<> DelayOneFrame(std::function<void()> cb) { return DelayMultiFrame(std::move(cb), 1); }

Task<> DelayMultiFrame(std::function<void()> cb, int count) {
    if (count > 0) co_await Frames(count);
    cb();
}

DelayedTrigger::DelayedTrigger(Ref<Component> host, std::function<void()> cb) : _host(host), _cb(std::move(cb)) {}

DelayedTrigger::DelayedTrigger(Ref<Component> host, float delay, std::function<void()> cb)
    : DelayedTrigger(host, std::move(cb)) {
    ReDelay(delay, true);
}

void DelayedTrigger::Reset(Ref<Component> host, std::function<void()> cb, bool active, float delay) {
    Cancel();
    _host = host;
    _cb = std::move(cb);
    // With `active` false nothing starts, since the Cancel above left no wait for ReDelay to
    // renew.
    ReDelay(delay, active);
}

bool DelayedTrigger::ReDelay(float delay, bool force) {
    const bool pending = Cancel();
    if (pending || force) {
        // The wait has its own copy of the call, which may reset or destroy this trigger.
        _routine = _host->After(delay, [this, cb = _cb] {
            // Emptied before the call, so that `cb` finds nothing pending and a wait it starts is
            // not dropped afterwards.
            Cancel();
            cb();
        });
    }
    return pending;
}

bool DelayedTrigger::Cancel() { return std::exchange(_routine, std::nullopt).has_value(); }

}  // namespace OrvaneEngine::Tools
