#include "kit/facade/orv_global2.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/scene/reflection.h"

namespace kit {

using namespace engine;

COMPONENT(OrvGlobal2, Component) { OPTIONAL_FIELD(_prefab_global); }

namespace {
Global<Ref<OrvGlobal2>> s_instance;
}

Ref<OrvGlobal2> OrvGlobal2::GetInstance() {
    if (!*s_instance) {
        Log::Warning("OrvGlobal2 is recommended to be added manually in the scene.");
        Node::Create("OrvGlobal2")->Add<OrvGlobal2>();
    }
    return *s_instance;
}

void OrvGlobal2::OnCreated() {
    if (*s_instance) {
        Log::Warning("An instance of OrvGlobal2 exists, this one will be destroyed.");
        return Destroy();
    }
    *s_instance = this;
    if (Self()->ChildCount() > 0) _global = Self()->Child(0)->Find<IOrvGlobal2>();
    if (!_global && _prefab_global) _global = _prefab_global.Instantiate(Self())->Find<IOrvGlobal2>();
}

std::any OrvGlobal2::OrvSet(const std::string& key, const std::any& value) {
    std::any result;
    Guard([&] { result = GetInstance()->_global->OrvSet(key, value); });
    return result;
}

std::any OrvGlobal2::OrvGet(const std::string& key) {
    std::any result;
    Guard([&] { result = GetInstance()->_global->OrvGet(key); });
    return result;
}

std::any OrvGlobal2::OrvDo(const std::string& key, const std::any& arg, Callback<> cb) {
    try {
        return GetInstance()->_global->OrvDo(key, arg, cb);
    } catch (...) {
        ReportFault(std::current_exception());
        cb();
        return {};
    }
}

}  // namespace kit
