// Opening any built-in scene by name, and the way back to the launcher.
#pragma once

#include "engine/engine.h"
#include "framework/events/scene_switcher.h"
#include "framework/singleton_component.h"

namespace SceneManage_1_0 {

/// The path of every built-in scene, from the content folder.
std::vector<std::string> BuildScenePaths();

/// Serves the scene switcher's requests behind a loading screen.
class SceneLoader : public OrvaneEngine::SingletonComponent<SceneLoader>,
                    public OrvaneEngine::SceneSwitcher::ISceneLoader {
public:
    /// The loading screen and its text; a loader that TryLoad had to make has neither.
    engine::Ref<engine::Node> main;
    engine::Ref<engine::Text> percent;
    /// What the percentage climbs by ten times a second, whatever the real progress.
    float percentstep = 0.01f;

    /// Raised with true when a scene has been switched to, and with false when it could not be.
    static engine::Event<bool>& SceneLoaderTrigger();

    /// `name` is a scene's name or its path.
    static void TryLoad(const std::string& name);
    void TrySwitch(const std::string& scenename, const std::string& arg = "123");

    void LoadScene(const std::string& name, const std::any& arg, engine::Callback<> cb) override;

protected:
    void OnEnabled() override { OrvaneEngine::SceneSwitcher::Register(this); }
    void OnUpdate() override;
    void OnDisabled() override { OrvaneEngine::SceneSwitcher::UnRegister(this); }

private:
    engine::Task<> Load(std::string scene, engine::Callback<> cb);

    float percentdata = 0;
    bool loading_ = false;
};

/// From its first scene on, Back leads from every scene to the launcher.
class BackLauncherButton : public OrvaneEngine::SingletonComponent<BackLauncherButton> {
public:
    /// Empty for "SceneLauncher".
    std::string backscene;

    void BackLauncher();

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    bool was_typing_ = false;
};

}  // namespace SceneManage_1_0
