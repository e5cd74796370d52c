/*
 * Keeps the run's one OrvGlobal and, inside it, one shared object for each type. OnCreated decides
 * which component counts, whether it came from a scene or from getInstance.
 */
#include "framework/orv_global.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/scene/reflection.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(OrvGlobal, Component) {}

namespace {

struct State {
    bool s_first_create = true;
    Ref<OrvGlobal> s_instance;
};
Global<State> state;

}  // namespace

Ref<OrvGlobal> OrvGlobal::getInstance() {
    if (state->s_first_create) {
        Log::Warning("OrvGlobal is recommended to be created manually in the first scene.");
        // OnCreated sets s_instance, so it must have run by the time Add returns.
        Node::Create("OrvGlobal")->Add<OrvGlobal>();
    }
    if (!state->s_instance) Log::Warning("OrvGlobal is used after one has been destroyed.");
    return state->s_instance;
}

void OrvGlobal::OnCreated() {
    // The flag is never set again, so a component created after the first was destroyed is turned
    // away too.
    if (std::exchange(state->s_first_create, false)) {
        state->s_instance = this;
        return Self()->KeepAcrossScenes();
    }
    Log::Warning("Another OrvGlobal found, this one will be destroyed.");
    Destroy();
}

// The program says once that it quits, and whether on a fault.
void OrvGlobal::OnQuit() { ApplicationQuitHandler.Raise(); }

std::shared_ptr<void> OrvGlobal::_getInstance(std::type_index type, const std::function<std::shared_ptr<void>()>& cb) {
    // A null from `cb` is not stored, so the next request calls `cb` again.
    if (!_inst_dict.contains(type)) _setInstance(type, cb());
    return _inst_dict.contains(type) ? _inst_dict.at(type) : nullptr;
}

void OrvGlobal::_setInstance(std::type_index type, std::shared_ptr<void> obj) {
    // emplace would leave an existing entry as it is.
    _inst_dict.erase(type);
    if (obj) _inst_dict.emplace(type, std::move(obj));
}

}  // namespace OrvaneEngine
