// Node: a named rectangle in the scene tree. It owns its children and its components.
//
// Three spaces: *local* is the parent's, and is pixels under a canvas; *world* has 100 pixels to the unit and its
// origin in the middle of the screen (under an overlay canvas it is the screen itself); *screen* is canvas pixels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Blueprint;

/// What an animator adds to a node's own placement, so that a shared clip fits anywhere and fights no tween or layout.
struct Pose {
    Vec2 offset{0}, scale{1};
    float rotation = 0, flip = 0, alpha = 1;
};

class Node final : public Object {
public:
    /// An empty node under `parent`, or at the top of the current scene.
    static Ref<Node> Create(std::string name, Ref<Node> parent = nullptr);
    /// How many nodes have been made since the app started, so that a test can count what a frame builds.
    static uint64_t Made();

    std::string name, tag;

    // Placement.

    /// The pivot's offset from the anchor. With the default anchors and pivots this is the local position.
    Vec2 position{0};
    /// Added to the span between the anchors; with both anchors at one point this is the size.
    Vec2 size{0};
    /// Fractions of the parent's rectangle, and of its own.
    Vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f};
    Vec2 scale{1};
    float rotation = 0;
    /// Degrees about the vertical axis, as a card turns over.
    float flip = 0;
    /// The opacity of this node and everything under it.
    float alpha = 1;
    Pose pose;

    Vec2 LocalPosition() const { return Anchor() + position; }
    void SetLocalPosition(Vec2 local) { position = local - Anchor(); }
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    /// The rectangle in the node's own space, around its pivot.
    Rect LocalRect() const;
    /// From the node's own space to its parent's, and to the world.
    Affine ToParent() const;
    Affine ToWorld() const;

    // Showing.

    bool Active() const { return active_; }
    /// Active, and so is every node above it.
    bool Showing() const { return showing_; }
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Hides and shows again, which restarts its animators and effects.
    void Reshow() { Hide(), Show(); }

    // The tree.

    /// Empty at the top of a scene.
    Ref<Node> Parent() const;
    /// Makes this the last child of `parent`. With `stay_in_place` it does not move, turn or grow on screen.
    void SetParent(Ref<Node> parent, bool stay_in_place = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Throws when there is no such child. A path is names joined by "/".
    Ref<Node> Child(int index) const;
    Ref<Node> Child(std::string_view path) const;
    /// Empty when there is no such child.
    Ref<Node> FindChild(std::string_view path) const;
    /// Copies, hidden nodes included: the tree may change while they are walked.
    std::vector<Ref<Node>> Children() const;
    /// This node, then everything under it, parents first.
    std::vector<Ref<Node>> Subtree();
    /// Later siblings are drawn on top.
    int Index() const;
    void SetIndex(int index);
    void BringToFront();
    /// The names from the top of the scene down, joined by "/".
    std::string Path() const;

    /// Lets a node at the top of a scene outlive it. It then goes on the app's time: a hold of the scene leaves it be.
    void KeepAcrossScenes() { kept_ = true; }
    /// Puts this node and everything under it on the scene's time, also where it outlives scenes: it shows the scene.
    void FollowSceneTime() { scene_time_ = true; }
    /// Whether its tasks, tweens, animators, sounds and videos go by the scene's time (Time::SceneNow).
    bool OnSceneTime() const;
    /// At the end of the frame; until then it is still there.
    void Destroy();
    void DestroyNow();
    void DestroyChildrenNow();
    /// A new copy, as its scene file describes it, standing where this one stands in its parent.
    Ref<Node> Copy(Ref<Node> parent) const;

    // Components.

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Add(std::unique_ptr<Component> component);
    /// The first T on this node. Throws when there is none.
    template <class T>
    T& Get() const {
        if (Ref<T> found = Find<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    /// The first T on this node or under it, hidden or not. Throws when there is none.
    template <class T>
    T& GetBelow() const {
        if (Ref<T> found = FindBelow<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    template <class T>
    Ref<T> Find() const {
        for (const auto& component : components_) {
            if (Ref<T> found = Ref<Component>(*component).As<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> FindBelow() const {
        Ref<T> found = Find<T>();
        for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->FindBelow<T>();
        return found;
    }
    /// The nearest T on this node or above it.
    template <class T>
    Ref<T> FindAbove() const {
        Ref<T> found = Find<T>();
        return found || !parent_ ? found : parent_->FindAbove<T>();
    }

    /// For walks that change nothing and run every frame.
    const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return components_; }
    const std::vector<std::unique_ptr<Node>>& OwnedChildren() const { return children_; }

private:
    friend class World;
    friend class SceneBuilder;

    Node() = default;
    Vec2 Anchor() const;
    Affine ParentToWorld() const;
    std::unique_ptr<Node> Detach();
    Component& Attach(std::unique_ptr<Component> component, bool enabled = true);
    void RefreshShowing();
    void SpreadShowing(std::vector<Ref<Component>>& affected);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Blueprint> blueprint_;
    bool active_ = true, showing_ = true, kept_ = false, dying_ = false, scene_time_ = false;
};

}  // namespace engine
