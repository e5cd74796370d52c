/*
 * A scene request goes out through the event core and comes back to EventHandler, which keeps its
 * argument and hands it to the registered loaders. The event stays open until the finish callback
 * runs, called by a loader or, when none has started, by the handler.
 */
#include "framework/events/scene_switcher.h"

#include <algorithm>

#include "framework/events/payload.h"

namespace OrvaneEngine {

using namespace engine;

namespace {

[[maybe_unused]] const bool kRegistered = Tools::RegisterNamedPayload<SceneSwitcher::SceneEvent>();
Global<SceneSwitcher> instance;

/// Finishes the event when it is first called. A second loader's call would finish some later event.
Callback<> FinishOnce(EventCore& core) {
    // Copies of the callback share this flag, so with two loaders the first call finishes the
    // event and the second does nothing.
    return {AppOwner(), [&core, finished = std::make_shared<bool>()] {
                if (std::exchange(*finished, true)) return;
                Log::Info("Finish SceneEvent");
                core.FinishEvent();
            }};
}

}  // namespace

SceneSwitcher::SceneSwitcher() { EventCore::Instance().UnShiftHandler(EventCore::HandlerOf(*this)); }

SceneSwitcher::~SceneSwitcher() { EventCore::Instance().ShiftHandler(EventCore::HandlerOf(*this)); }

void SceneSwitcher::Register(Ref<ISceneLoader> loader) { instance->_sceneLoaders.push_back(loader); }

void SceneSwitcher::UnRegister(Ref<ISceneLoader> loader) {
    auto& loaders = instance->_sceneLoaders;
    // Removes one entry only: a loader registered twice stays registered once.
    const auto found = std::ranges::find(loaders, loader);
    if (found == loaders.end()) return Log::Error("no given loader");
    loaders.erase(found);
    Log::Info("unregister loader");
}

void SceneSwitcher::TrySwitch(const std::string& name, const std::any& arg) {
    // The switcher must be in the chain by the time the request comes back.
    static_cast<void>(*instance);
    EventCore::Instance().SendEvent({.evt = SceneEvent{name, arg}});
}

const std::any& SceneSwitcher::GetSceneArg() { return instance->_sceneArg; }

bool SceneSwitcher::EventHandler(EventCore& sender, const EventCore::EventCoreArgs& args) {
    const auto* request = std::any_cast<SceneEvent>(&args.evt);
    if (!request) return false;
    // Stored before the loaders run, so GetSceneArg already gives the new argument inside
    // LoadScene.
    _sceneArg = request->arg;

    const Callback<> finish = FinishOnce(sender);
    bool loading = false;
    // Goes through a copy, since a loader may register or unregister during LoadScene.
    for (const Ref<ISceneLoader>& loader : std::vector(_sceneLoaders)) {
        if (!loader) {
            Log::Info("you should set sceneloader");
            continue;
        }
        Guard([&] {
            loader->LoadScene(request->name, request->arg, finish);
            // Not reached when LoadScene throws, so a failed loader does not count as loading.
            loading = true;
        });
    }
    if (!loading) finish();
    return true;
}

}  // namespace OrvaneEngine
