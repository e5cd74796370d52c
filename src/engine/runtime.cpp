/*
 * Starts the app's systems, steps them once a frame and takes them down at the end. They are
 * reached through global state, and the order of calls in Frame is what ties them together. Quit
 * merely records a code: nothing here stops for it, so the caller has to ask QuitRequested.
 */
#include "engine/runtime.h"

#include <optional>

#include "engine/animation/animator.h"
#include "engine/async/scheduler.h"
#include "engine/base/global.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {
// Empty until Quit is called, which sets a request with code 0 apart from no request. A later Quit
// replaces the code.
Global<std::optional<int>> exit_code;
}

Runtime::Runtime(uint64_t seed) { Random::Shared() = Random(seed); }

Runtime::~Runtime() {
    // The world quits while the globals are still there to be used.
    World::Get().Quit();
    ResetGlobals();
}

void Runtime::Start(std::string first_scene, const std::function<void()>& before_first_scene) {
    if (before_first_scene) Guard(before_first_scene);
    AppOwner().Run([load = Scenes::LoadAsync(std::move(first_scene))]() -> Task<> {
        try {
            co_await load.Finished();
        } catch (...) {
            // There is nothing to fall back on.
            Quit(1);
            throw;
        }
    });
    // The hook's objects start together with the scene's, so that they can ask which scene it is.
    Scenes::Advance();
}

void Runtime::Frame(double seconds, const std::function<void()>& draw) {
    World& world = World::Get();
    const auto step = static_cast<float>(seconds);
    Time::Advance(seconds);
    Input::BeginFrame();
    Http::Poll(0);
    if (Scenes::Advance()) Time::StayAwake();
    world.RunStarts();
    // Bodies belong to scenes.
    if (!Time::SceneHeld()) Physics::Advance(step);
    world.RunUpdates();
    Scheduler::Resume(Wait::Phase::Routines);
    Tweens::Advance(step);
    Animator::AdvanceAll(step);
    world.RunLateUpdates();
    // Comes after the updates, tweens and animations, so that draw gets a layout made from this
    // frame's values.
    Layout::ApplyAll();
    if (draw) Guard(draw);
    Scheduler::Resume(Wait::Phase::EndOfFrame);
    world.RunDestruction();
    if (Http::Busy()) Time::StayAwake();
}

void Quit(int code) { *exit_code = code; }

bool QuitRequested() { return exit_code->has_value(); }

int ExitCode() { return exit_code->value_or(0); }

}  // namespace engine
