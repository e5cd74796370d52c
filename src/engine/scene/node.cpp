/*
 * Builds and changes the scene tree, in which each node is owned by its parent's list and all hang
 * from the world's root. Placement is worked out on demand by walking up the parents, while
 * showing is a stored flag that must be spread down whenever a node is activated, hidden or moved.
 * Moves go through Detach, which leaves the node without a parent until the caller puts it back.
 * Destruction and the introduction of new components are left to the World.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/global.h"
#include "engine/scene/reflection.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
Global<uint64_t> made;
}

uint64_t Node::Made() { return *made; }

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
    ++*made;
    Node& holder = parent ? *parent : World::Get().Root();
    Node& node = *holder.children_.emplace_back(new Node);
    node.name = std::move(name);
    node.parent_ = &holder;
    // A new node is active, so its flag equals its holder's; no callback is due, as it has no
    // components yet.
    node.showing_ = holder.showing_;
    return node;
}

Vec2 Node::Anchor() const {
    // The pivot picks the point between the two anchors: with anchors at 0 and 1 and a pivot of
    // 0.5, it is the middle of the parent.
    return parent_ ? parent_->LocalRect().At(glm::mix(anchor_min, anchor_max, pivot)) : Vec2(0);
}

Rect Node::LocalRect() const {
    Vec2 extent = size;
    // Stretches with the parent: under one 1920 wide, anchors at 0 and 1 and a size of -40 give
    // 1920 - 40 = 1880. This recurses upwards for as long as the anchors differ.
    if (parent_ && anchor_min != anchor_max) extent += parent_->LocalRect().Size() * (anchor_max - anchor_min);
    return {-pivot * extent, (1.f - pivot) * extent};
}

Affine Node::ToParent() const {
    Vec2 stretch = scale * pose.scale;
    // Only the width shrinks as the node turns: 60 degrees halve it, 90 leave nothing, and 180
    // mirror it, since the cosine is -1.
    if (const float turn = flip + pose.flip; turn != 0) stretch.x *= std::cos(turn * kPi / 180);
    return Affine::From(LocalPosition() + pose.offset, rotation + pose.rotation, stretch);
}

Affine Node::ParentToWorld() const { return parent_ ? parent_->ToWorld() : Affine(); }

Affine Node::ToWorld() const { return ParentToWorld() * ToParent(); }

// Leaves out pose.offset, which ToWorld includes, so an animator's shift does not show here, and
// SetWorldPosition writes the node's own position only.
Vec2 Node::WorldPosition() const { return ParentToWorld()(LocalPosition()); }

void Node::SetWorldPosition(Vec2 world) { SetLocalPosition(ParentToWorld().Inverse()(world)); }

void Node::SetActive(bool active) {
    active_ = active;
    RefreshShowing();
}

void Node::RefreshShowing() {
    // Every flag is right before the first callback runs, and a callback may change them again.
    std::vector<Ref<Component>> affected;
    SpreadShowing(affected);
    if (!showing_) {
        // Tasks of the whole hidden subtree stop before any OnDisabled runs. A component whose
        // live state does not change, such as a disabled one, loses its routines too.
        for (const auto& component : affected) component->StopRoutines();
    }
    for (const auto& component : affected) {
        // An earlier callback may have destroyed this component; its Ref then tests false.
        if (component) component->Refresh();
    }
}

void Node::SpreadShowing(std::vector<Ref<Component>>& affected) {
    const bool showing = active_ && parent_ && parent_->showing_;
    // Nothing below can differ either, so the walk ends here. A child that is itself inactive
    // likewise keeps its subtree out of the list when its parent is shown.
    if (showing == showing_) return;
    showing_ = showing;
    for (const auto& component : components_) affected.emplace_back(*component);
    for (const auto& child : children_) child->SpreadShowing(affected);
}

// The root is the only node above a top node and is not given out: callers get an empty Ref
// instead.
Ref<Node> Node::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

std::unique_ptr<Node> Node::Detach() {
    const auto place = parent_->children_.begin() + Index();
    // The pointer is taken out before the slot is erased; otherwise erasing would destroy the
    // node. The caller must store the result and set parent_ again.
    std::unique_ptr<Node> self = std::move(*place);
    std::exchange(parent_, nullptr)->children_.erase(place);
    return self;
}

void Node::SetParent(Ref<Node> parent, bool stay_in_place) {
    if (dying_) return;
    Node& holder = parent ? *parent : World::Get().Root();
    // Checked before anything changes, so a refused move leaves the tree as it was.
    for (const Node* above = &holder; above; above = above->parent_) {
        if (above == this) throw Error("cannot move {} under itself", Path());
    }
    // Both must be read before the move, as they depend on the old parent and its rectangle.
    const Affine before = ParentToWorld();
    const Vec2 local = LocalPosition();
    holder.children_.push_back(Detach());
    parent_ = &holder;
    if (stay_in_place) {
        // Leads from the old parent's space through the world into the new parent's space.
        const Affine change = ParentToWorld().Inverse() * before;
        SetLocalPosition(change(local));
        // A mirroring change reverses the sense of turning, so the node's own angle changes sign
        // before the change's angle is added.
        rotation = change.Rotation() + (change.Determinant() < 0 ? -rotation : rotation);
        scale *= change.Scale();
    }
    RefreshShowing();
}

Ref<Node> Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("{} has no child {}: it has {}", Path(), index, ChildCount());
    return *children_[index];
}

Ref<Node> Node::Child(std::string_view path) const {
    if (Ref<Node> child = FindChild(path)) return child;
    throw Error("{} has no child named {}", Path(), path);
}

Ref<Node> Node::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : children_) {
        if (child->name != path.substr(0, slash)) continue;
        // The first child with a matching name decides: if the rest of the path is not under it, a
        // later sibling of the same name is not tried.
        return slash == path.npos ? Ref(*child) : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    for (const auto& child : children_) children.emplace_back(*child);
    return children;
}

std::vector<Ref<Node>> Node::Subtree() {
    std::vector<Ref<Node>> nodes;
    auto add = [&](auto& again, Node& node) -> void {
        nodes.emplace_back(node);
        for (const auto& child : node.children_) again(again, *child);
    };
    add(add, *this);
    return nodes;
}

int Node::Index() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetIndex(int index) {
    if (dying_) return;
    Node* holder = parent_;
    std::unique_ptr<Node> self = Detach();
    // ChildCount is already one less here, so the clamp allows the place after the last sibling.
    // BringToFront passes the old count and relies on this.
    holder->children_.insert(holder->children_.begin() + std::clamp(index, 0, holder->ChildCount()), std::move(self));
    parent_ = holder;
}

void Node::BringToFront() {
    if (parent_) SetIndex(parent_->ChildCount());
}

bool Node::OnSceneTime() const {
    const Node* node = this;
    while (!node->scene_time_ && node->parent_ && node->parent_->parent_) node = node->parent_;
    return node->scene_time_ || !node->kept_;
}

std::string Node::Path() const { return Parent() ? parent_->Path() + "/" + name : name; }

void Node::Destroy() { World::Get().DestroyLater(*this); }

void Node::DestroyNow() { World::Get().Destroy({*this}); }

void Node::DestroyChildrenNow() { World::Get().Destroy(Children()); }

Ref<Node> Node::Copy(Ref<Node> parent) const {
    if (!blueprint_) throw Error("{} was made by code; only nodes from a scene file can be copied", Path());
    Ref<Node> copy = Template(blueprint_).Instantiate(parent);
    // The copy starts from the blueprint; of this node's present state only these three fields are
    // carried over.
    copy->position = position;
    copy->scale = scale;
    copy->rotation = rotation;
    return copy;
}

Component& Node::Attach(std::unique_ptr<Component> component, bool enabled) {
    component->node_ = this;
    component->enabled_ = enabled;
    return *components_.emplace_back(std::move(component));
}

Component& Node::Add(std::unique_ptr<Component> component) {
    Component& added = Attach(std::move(component));
    World::Get().Introduce({added});
    return added;
}

void Node::ThrowMissing(const std::type_info& type) const { throw Error("{} has no {}", Path(), NameOf(type)); }

}  // namespace engine
