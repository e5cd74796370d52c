#include "framework/tools/children.h"

#include "engine/ui/canvas.h"

namespace OrvaneEngine {

using namespace engine;

Ref<Node> Extension::GetChildByName(Ref<Node> parent, std::string_view name) {
    if (!parent || name.empty()) return nullptr;
    for (const Ref<Node>& node : parent->Subtree()) {
        if (node != parent && node->name == name) return node;
    }
    return nullptr;
}

void Extension::RemoveAllChildren(Ref<Node> parent, bool includeInactive) {
    std::vector<Ref<Node>> leaving = parent->Subtree();
    std::erase_if(leaving,
                  [&](const Ref<Node>& node) { return node == parent || !(includeInactive || node->Showing()); });
    for (const Ref<Node>& node : leaving) {
        node->SetParent(nullptr, true);
        node->Destroy();
    }
}

Ref<Node> Tools::FindObject(Ref<Node> parent, std::string_view name) {
    return parent->name == name ? parent : Extension::GetChildByName(parent, name);
}

void Tools::RemoveAllChildren(Ref<Node> parent) {
    for (const Ref<Node>& child : parent->Children()) child->Destroy();
}

Vec2 Tools::TransToWorldPosition(Vec2 pos) { return engine::Camera::ScreenToWorld(pos); }

COMPONENT(CustomLayout, Component) { METHOD(HideAllActor); }

void CustomLayout::HideAllActor() {
    for (const Ref<Node>& child : Self()->Children()) child->Hide();
}

}  // namespace OrvaneEngine
