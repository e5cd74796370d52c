/*
 * Loads scenes in steps driven by the frame loop. A request only queues a state; Advance then
 * reads the file, waits while activation is held, and swaps the old scene for the new one. Handles
 * and the tasks from Finished own the state, while the queue merely watches it, so a load that
 * nobody holds drops out at the next Advance.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/base/global.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"

namespace engine {

struct SceneLoad::State {
    std::string name;
    std::optional<SceneFile> file;
    std::exception_ptr error;
    float progress = 0;
    bool held = false, done = false;
};

namespace {

struct Loads {
    std::string active;
    std::vector<std::weak_ptr<SceneLoad::State>> pending;
};
Global<Loads> loads;

std::string BuiltInFolder() { return Paths::Builtin() + "/scenes"; }

// An open bundle wins over a built-in scene of the same name. The name must match the folder's
// listing before it becomes part of a path.
SceneFile Read(const std::string& name) {
    if (auto file = Bundle::FindScene(name)) return *file;
    if (!std::ranges::count(Scenes::BuiltInNames(), name)) throw Error("there is no scene named {}", name);
    return SceneFile(*Archive::Open(BuiltInFolder() + "/" + name + ".scene"));
}

void Step(SceneLoad::State& load) {
    // Read once: a held load comes back here each frame with its file already in place.
    if (!load.file) load.file = Read(load.name);
    load.progress = 0.9f;
    if (load.held) return;

    // The old scene goes only after the new file has been read, so a missing scene leaves the old
    // one standing.
    World::Get().ClearScene();
    loads->active = load.name;
    std::exchange(load.file, {})->Build();
    load.progress = 1;
    load.done = true;
}

}  // namespace

float SceneLoad::Progress() const { return state_->progress; }

void SceneLoad::HoldActivation(bool hold) const { state_->held = hold; }

bool SceneLoad::Done() const { return state_->done; }

Task<> SceneLoad::Finished() const {
    // The state is a parameter, not a capture: the coroutine's frame keeps its own copy after the
    // lambda is gone. That copy also keeps alive a load whose handle was dropped, as in Load.
    return [](std::shared_ptr<State> state) -> Task<> {
        co_await Until([&] { return state->done; });
        if (state->error) std::rethrow_exception(state->error);
    }(state_);
}

SceneLoad Scenes::LoadAsync(std::string name) {
    auto state = std::make_shared<SceneLoad::State>(std::move(name));
    loads->pending.push_back(state);
    return SceneLoad(state);
}

void Scenes::Load(std::string name) { AppOwner().Run(LoadAsync(std::move(name)).Finished()); }

const std::string& Scenes::ActiveName() { return loads->active; }

std::vector<std::string> Scenes::BuiltInNames() {
    std::vector<std::string> names;
    std::error_code none_there;
    for (const auto& entry : std::filesystem::directory_iterator(BuiltInFolder(), none_there)) {
        if (entry.path().extension() == ".scene") names.push_back(entry.path().stem());
    }
    std::ranges::sort(names);
    return names;
}

bool Scenes::Advance() {
    // Takes the list out first, since building a scene may request another load; that one joins
    // the new list and waits for the next Advance.
    for (const auto& handle : std::exchange(loads->pending, {})) {
        const auto load = handle.lock();
        if (!load) continue;
        try {
            Step(*load);
        } catch (...) {
            load->error = std::current_exception();
            load->done = true;
        }
        if (!load->done) loads->pending.push_back(load);
    }
    return !loads->pending.empty();
}

}  // namespace engine
