/*
 * Keeps the overlay's objects in maps keyed by lower-case name and resolves "object_child" keys
 * against them. A key is cut at its underscores: the first piece picks an MObject and the second
 * one of its children, while an empty child name stands for the root itself. A failed lookup gives
 * null and a write to an unknown name does nothing, so callers may name things that were not
 * registered.
 */
#include "shell/overlay/named_objects.h"

#include <algorithm>
#include <sstream>

#include "engine/engine.h"
#include "framework/ghost_component.h"

namespace RootScene {

using namespace engine;

namespace {

std::string Lower(std::string name) {
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// "a_b" gives two pieces and "" gives none. A trailing underscore adds no empty piece, so "a_"
// gives just "a".
std::vector<std::string> Pieces(const std::string& name) {
    std::vector<std::string> pieces;
    std::istringstream in(name);
    for (std::string piece; std::getline(in, piece, '_');) pieces.push_back(piece);
    return pieces;
}

}  // namespace

MObject& MObject::Child(const std::string& name, Ref<Node> node) {
    children_[Lower(name)] = node;
    return *this;
}

MObject& MObject::Children(std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) Child(root_->Child(path)->name, root_->Child(path));
    return *this;
}

Navigator::IMObject& MObject::Inject(const std::string& key, const Navigator::Value& param) {
    const Ref<Node> child = key.empty() ? nullptr : Get(key);
    if (!child) return *this;
    // The value's type chooses the target: a string replaces a Text's content, a callback is added
    // to a Button's click event. Any other pairing is dropped.
    if (const auto* text = std::get_if<std::string>(&param); text && child->FindBelow<Text>()) {
        child->GetBelow<Text>().Set(*text);
    } else if (const auto* action = std::get_if<Callback<>>(&param); action && child->FindBelow<Button>()) {
        child->GetBelow<Button>().on_click.Add(*action);
    }
    return *this;
}

Ref<Node> MObject::Get(const std::string& name) {
    if (name.empty()) return root_;
    const auto child = children_.find(Lower(name));
    return child == children_.end() ? nullptr : child->second;
}

Navigator::IMObject& MObject::Do(const std::string& name, const Arguments& args) {
    if (const auto ghost = root_->Find<GhostComponent>()) ghost->Do(name, args);
    return *this;
}

MObject& NamedObjects::Add(Ref<Node> root) {
    // A later object of the same name replaces the earlier one together with its children.
    // std::map does not move its nodes, so the returned reference survives further Adds.
    const auto [place, is_new] = objects_.insert_or_assign(Lower(root->name), MObject(root));
    if (!is_new) Log::Warning("the overlay has two objects named {}", root->name);
    return place->second;
}

MObject* NamedObjects::Find(const std::string& name) {
    const auto object = objects_.find(Lower(name));
    return object == objects_.end() ? nullptr : &object->second;
}

Ref<Node> NamedObjects::Get(const std::string& name) {
    const auto pieces = Pieces(name);
    MObject* object = pieces.empty() ? nullptr : Find(pieces[0]);
    // Pieces past the second are ignored here, whereas Set refuses such a key.
    return object ? object->Get(pieces.size() > 1 ? pieces[1] : "") : nullptr;
}

void NamedObjects::Set(const std::string& key, const Navigator::Value& value) {
    const auto pieces = Pieces(key);
    if (MObject* object = pieces.size() == 2 ? Find(pieces[0]) : nullptr) object->Inject(pieces[1], value);
}

void NamedObjects::HideAll() {
    for (auto& [name, object] : objects_) object.Get("")->Hide();
}

}  // namespace RootScene
