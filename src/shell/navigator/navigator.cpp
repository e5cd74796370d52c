/*
 * Holds the position in the course and runs one scene change at a time. JumpTo checks the part,
 * records the position and lists the downloads for JumpToAsync; JumpToScene empties the position
 * and loads a scene without downloads. Both go through BeginSceneChange, which stops the load in
 * progress and tells the menu, and both leave their routine in `loading`. The menu then hears of
 * the end or the failure, and for a part also of the progress.
 */
#include "shell/navigator/navigator.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/bundle.h"
#include "engine/async/streams.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/storage/prefs.h"
#include "framework/tools/resources.h"
#include "input/navigation/multi_input_helper.h"
#include "services/await_extensions.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"

namespace Navigator {

using namespace engine;

namespace {

struct State {
    Ref<IMenu> menu;
    EMenu no_menu;
    EMObject no_object;
    std::vector<std::vector<GameParam>> lesson_info;
    std::vector<int> location, prev_location;
    std::string param, scenename;
    // Keeps the scene bundle open after its load, until the next one takes its place.
    std::shared_ptr<Bundle> s_scene_ab;
    Routine loading;
    float scene_progress = 0;
};
Global<State> state;

std::string ProgressKey(int unit) { return fmt::format("progress_{}", unit); }

// Also tells Next that a unit is over: with seven parts in unit 0, {0, 7} gives null. An empty
// position gives null too.
const GameParam* PartAt(const std::vector<int>& loc) {
    const auto& units = state->lesson_info;
    if (loc.size() != 2 || loc[0] < 0 || loc[0] >= std::ssize(units)) return nullptr;
    return loc[1] >= 0 && loc[1] < std::ssize(units[loc[0]]) ? &units[loc[0]][loc[1]] : nullptr;
}

void MoveTo(std::vector<int> loc) { state->prev_location = std::exchange(state->location, std::move(loc)); }

void BeginSceneChange(std::string scene, bool show_loading) {
    // Stopped before the shared progress and name are reset, so that the replaced load does not
    // write into them.
    state->loading.Stop();
    state->scene_progress = 0;
    state->scenename = std::move(scene);
    Menu().OnSceneChangeBegan(show_loading);
    // Or a game that is left might still call Next while the next part downloads, and skip that.
    World::Get().StillScene();
}

Task<> Download(std::string path, float* progress) {
    const std::string file = co_await CacheHelper::DownloadAsset(path, [progress](int loaded, int total) {
        *progress = static_cast<float>(loaded) / static_cast<float>(total);
    });
    // A bundle is read in place, so one that is open from an earlier visit cannot read a newer file.
    if (!path.ends_with(".scene")) co_return OrvaneEngine::Tools::UnloadLocalBundle(file);
    // Let go before the next bundle opens; assignment alone would call Open while the old one was
    // still held.
    state->s_scene_ab.reset();
    state->s_scene_ab = Bundle::Open(file);
}

Task<> SwitchTo(std::string scene) {
    // The progress goes into the shared state, where LoadPart's ticker picks it up through
    // SceneProgress().
    const SceneLoad load = Scenes::LoadAsync(std::move(scene));
    co_await AwaitExtensions::ToObservable(load, [](float progress) { state->scene_progress = progress; });
    co_await load.Finished();
}

Task<> LoadPart(std::string scene, std::vector<std::string> downloads) {
    // Sized once and never grown, because each download keeps a pointer to its own slot.
    std::vector<float> slots(downloads.size());
    const ScopedRoutine ticker = AppOwner().EveryFrame([&] {
        // The scene counts as one more download. With two downloads at 1 and 0.5 and the scene at
        // 0, the bar shows 1.5 / 3 = 0.5; without downloads it follows the scene alone.
        const float sum = std::reduce(slots.begin(), slots.end(), SceneProgress());
        Menu().OnLoadLevelProgress(sum / static_cast<float>(slots.size() + 1));
    });
    try {
        std::vector<Task<>> sources;
        for (size_t i = 0; i < downloads.size(); ++i) sources.push_back(Download(downloads[i], &slots[i]));
        // The scene may need what is being downloaded, so its load starts after all of them.
        co_await WhenAll(std::move(sources));
        co_await SwitchTo(scene);
    } catch (const std::exception& e) {
        // The failure ends here, in the log and the fail panel, whereas LoadScene passes it on
        // after telling the menu.
        Log::Error("cannot load {}: {}", scene, e.what());
        co_return Menu().OnSceneChangeFailed();
    }
    Menu().OnSceneChangeEnded();
}

Task<> LoadScene(std::string scene) {
    try {
        co_await SwitchTo(scene);
    } catch (...) {
        Menu().OnSceneChangeFailed();
        throw;
    }
    Menu().OnSceneChangeEnded();
}

}  // namespace

IMenu& Menu() { return state->menu ? *state->menu : state->no_menu; }

void SetMenu(Ref<IMenu> menu) { state->menu = menu; }

IMObject& Register(const std::string& name) {
    IMObject* object = Menu().Register(name);
    return object ? *object : state->no_object;
}

Ref<Node> Get(const std::string& name) { return Menu().Get(name); }

void Set(const std::string& key, const Value& value) { Menu().Set(key, value); }

void Do(const std::string& name, Callback<> cb) { Menu().Do(name, std::move(cb)); }

void Do(const std::string& name, Ref<input::ICursorNavi> args, std::nullptr_t) {
    // The hub belongs to the overlay, so without a menu this does nothing.
    const auto hub = Get<input::MultiInputHelper>("MultiInputHelper");
    if (!hub || !args) return;
    if (name == "AttachCursorNavi") hub->AttachNavi(args);
    if (name == "DetachCursorNavi") hub->DetachNavi(args);
}

std::vector<std::vector<GameParam>>& LessonInfo() { return state->lesson_info; }
const std::vector<int>& Location() { return state->location; }
const std::vector<int>& PrevLocation() { return state->prev_location; }
const std::string& Param() { return state->param; }
const std::string& scenename() { return state->scenename; }
const GameParam* GetCurrentGameParam() { return PartAt(state->location); }
bool IsLoading() { return state->loading.Running(); }
float SceneProgress() { return state->scene_progress; }
int Progress(int unit) { return Prefs::GetInt(ProgressKey(unit)); }

void Next() {
    // Works on a copy, so that JumpTo can still compare the new position with the old one. Outside
    // a part the copy is empty, nothing is reported as finished, and the course menu opens.
    std::vector<int> loc = state->location;
    if (loc.size() == 2) {
        CommunicationAppToAndroid::FinishLevel(RootScene::Current().last_scene);
        ++loc[1];
    }
    PartAt(loc) ? JumpTo(loc) : JumpToScene("RootScene", true);
}

void JumpTo(std::vector<int> loc) {
    const GameParam* part = PartAt(loc);
    if (!part) throw Error("the lesson table has no such part");
    const int unit = loc[0];
    // Also when an earlier jump into this unit has been replaced before its bundle had come.
    const bool entering = loc[1] == 0 || state->location.empty() || state->location[0] != unit || IsLoading();
    // Comes after `entering` is worked out, since it overwrites the position compared there.
    MoveTo(std::move(loc));

    std::vector<std::string> downloads;
    // File numbers count from 1: unit 0 fetches "ott/v2/sx01.ab". Later parts of the unit skip
    // this download.
    if (entering) downloads.push_back(fmt::format("ott/v2/sx{:02}.ab", unit + 1));
    if (RootScene::KindOf(part->ID) == RootScene::SceneKind::GAMEPART) {
        downloads.push_back(fmt::format("ott/v1.1.2/{}.scene", part->ID));
    }
    JumpToAsync(part->ID, fmt::format("M{}", part->unit), std::move(downloads));
    // Written when the part is entered, not when it is finished. A game, section 2, raises the
    // value to at least 1, and going back to the video does not lower it.
    Prefs::SetInt(ProgressKey(unit), std::max(Progress(unit), part->section - 1));
}

void JumpToAsync(std::string scene, std::string param, std::vector<std::string> downloads) {
    BeginSceneChange(scene, true);
    state->param = std::move(param);
    state->loading = AppOwner().Run(LoadPart(std::move(scene), std::move(downloads)));
}

void JumpToScene(std::string scene, bool show_loading) {
    // With no position GetCurrentGameParam() is null, while Param() still names the unit entered
    // last.
    MoveTo({});
    BeginSceneChange(scene, show_loading);
    state->loading = AppOwner().Run(LoadScene(std::move(scene)));
}

}  // namespace Navigator
