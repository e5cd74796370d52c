/*
 * Finds the type named by ComponentType and calls the method on the first of the node's components
 * that fits it; later ones that fit are not called.
 */
#include "framework/ghost_component.h"

#include "engine/base/log.h"

using namespace engine;

COMPONENT(GhostComponent, Component) { FIELD(ComponentType); }

void GhostComponent::Do(const std::string& m, const Arguments& param) {
    const TypeInfo* wanted = TypeInfo::Named(ComponentType);
    if (!wanted) {
        Log::Info("unkonw type:{}", ComponentType);
        throw Error("{}: there is no component type {}", Self()->Path(), ComponentType);
    }
    for (const auto& owned : Self()->OwnedComponents()) {
        Component& component = *owned;
        // Through the reference, typeid gives the object's own class, not Component.
        const TypeInfo* type = TypeInfo::Of(typeid(component));
        if (type && type->IsA(*wanted->type)) return CallByName(component, m, param);
    }
}
