// Changes the scene on every device at once: the request travels as an event, and each app's loaders act on it.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/events/event_core.h"

namespace OrvaneEngine {

class SceneSwitcher {
public:
    struct SceneEvent {
        std::string name;
        std::any arg;
    };

    /// For a component to implement.
    class ISceneLoader {
    public:
        virtual ~ISceneLoader() = default;

        /// No other event is delivered until some loader has called `cb`: call it after a failure too.
        virtual void LoadScene(const std::string& name, const std::any& arg, engine::Callback<> cb) = 0;
    };

    static void Register(engine::Ref<ISceneLoader> loader);
    static void UnRegister(engine::Ref<ISceneLoader> loader);
    /// A request that finds no loader is dropped.
    static void TrySwitch(const std::string& name, const std::any& arg);
    /// Of the request delivered last; empty before the first.
    static const std::any& GetSceneArg();

    ~SceneSwitcher();
    /// For the core.
    bool EventHandler(EventCore& sender, const EventCore::EventCoreArgs& args);

private:
    friend class engine::Global<SceneSwitcher>;

    SceneSwitcher();

    std::any _sceneArg;
    std::vector<engine::Ref<ISceneLoader>> _sceneLoaders;
};

}  // namespace OrvaneEngine
