#include "shell/developer/scene_loader.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/input_field.h"
#include "input/navigation/multi_input_helper.h"
#include "shell/navigator/navigator.h"

namespace SceneManage_1_0 {

using namespace engine;

COMPONENT(SceneLoader, Component) {
    FIELD(main);
    FIELD(percent);
    FIELD(percentstep);
}
COMPONENT(BackLauncherButton, Component) {
    FIELD(backscene);
    METHOD(BackLauncher);
}

namespace {

Global<Event<bool>> trigger;

std::string PathOf(const std::string& scene) { return fmt::format("builtin/scenes/{}.scene", scene); }

}  // namespace

std::vector<std::string> BuildScenePaths() {
    std::vector<std::string> paths = Scenes::BuiltInNames();
    std::ranges::transform(paths, paths.begin(), PathOf);
    return paths;
}

Event<bool>& SceneLoader::SceneLoaderTrigger() { return *trigger; }

void SceneLoader::TryLoad(const std::string& name) { Instance()->TrySwitch(name); }

void SceneLoader::TrySwitch(const std::string& scenename, const std::string& arg) {
    OrvaneEngine::SceneSwitcher::TrySwitch(scenename, arg);
}

void SceneLoader::LoadScene(const std::string& name, const std::any&, Callback<> cb) {
    for (const std::string& scene : Scenes::BuiltInNames()) {
        if (name != scene && name != PathOf(scene)) continue;
        Run(Load(scene, std::move(cb)));
        return;
    }
    trigger->Raise(false);
    Log::Error("no scene named :[{}]", name);
    cb();
}

Task<> SceneLoader::Load(std::string scene, Callback<> cb) {
    percentdata = 0;
    loading_ = true;
    const ScopedRoutine climb = Every(0.1, [this] { percentdata += percentstep; });
    // Through the navigator, so that the overlay tidies up and a game gets its intro dialog.
    Navigator::JumpToScene(scene, false);
    while (Navigator::IsLoading()) {
        percentdata = std::max(percentdata, Navigator::SceneProgress());
        co_await EndOfFrame();
    }
    Log::Debug("load scene finish");
    percentdata = 1;
    loading_ = false;
    Log::Debug("switch scene finish");
    trigger->Raise(Scenes::ActiveName() == scene);
    cb();
}

void SceneLoader::OnUpdate() {
    if (main) main->SetActive(loading_);
    if (percent && loading_) percent->Set(fmt::format("{:.0f}%", std::min(100.f, percentdata * 100)));
}

void BackLauncherButton::BackLauncher() {
    const std::string goal = backscene.empty() ? "SceneLauncher" : backscene;
    if (Scenes::ActiveName() != goal) SceneLoader::TryLoad(goal);
}

void BackLauncherButton::OnUpdate() {
    if (input::MultiInputHelper::GetBackKeyDown() && !was_typing_) BackLauncher();
}

// The Back keys belong to a text field for as long as it is edited, and one of them ends the editing.
void BackLauncherButton::OnLateUpdate() { was_typing_ = InputField::AnyEditing(); }

}  // namespace SceneManage_1_0
