/*
 * Carries components through creation, start, updates and destruction, and counts the holds that
 * stop the scene. Callbacks may create or destroy other objects at any point, so loops go over
 * snapshots, by index or in repeated rounds, and check for references that have become null.
 * Destruction has two stages: callbacks run and references expire at once, while the objects wait
 * in `remains_` until RunDestruction frees them. Until then a destroyed component can still finish
 * the method it is in.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/base/time.h"

namespace engine {

World::World() : root_(new Node) {}

World::~World() = default;

World& World::Get() {
    static Global<World> world;
    return *world;
}

std::vector<Ref<Component>> World::Components() const {
    std::vector<Ref<Component>> alive = components_;
    std::erase(alive, nullptr);
    return alive;
}

void World::Introduce(const std::vector<Ref<Component>>& components) {
    components_.insert(components_.end(), components.begin(), components.end());
    // Two passes: OnCreated has been called on the whole group before any of them is refreshed. An
    // earlier callback may have destroyed a later component, hence the check in both loops.
    for (const auto& component : components) {
        if (!component) continue;
        // Set before the call, so a component whose OnCreated throws still gets its OnDestroyed.
        component->created_ = true;
        Guard([&] { component->OnCreated(); });
    }
    for (const auto& component : components) {
        if (component) component->Refresh();
    }
}

void World::Retire(const std::vector<Ref<Component>>& components) {
    // In rounds, so that in each callback the others are still there.
    std::vector<Component*> leaving;
    for (const auto& component : components) {
        // The exchange lets a component in once, even if it is listed twice or a callback destroys
        // it again. The plain pointers hold through the rounds, as nothing is freed here.
        if (component && !std::exchange(component->dying_, true)) leaving.push_back(component.Get());
    }
    for (Component* component : leaving) component->StopRoutines();
    for (Component* component : leaving) component->Refresh();
    for (Component* component : leaving) {
        // One destroyed before its OnCreated gets no OnDestroyed either.
        if (component->created_) Guard([&] { component->OnDestroyed(); });
    }
    for (Component* component : leaving) component->Expire();
}

void World::Destroy(const std::vector<Ref<Node>>& nodes) {
    std::vector<Node*> tops;
    for (const auto& node : nodes) {
        if (node && !node->dying_) tops.push_back(node.Get());
    }
    // A callback may add nodes or components to what is being destroyed, so go on until a round finds none.
    for (bool more = true; more;) {
        std::vector<Ref<Component>> components;
        for (Node* top : tops) {
            for (const auto& node : top->Subtree()) {
                if (!node) continue;
                node->dying_ = true;
                for (const auto& component : node->components_) {
                    if (!component->dying_) components.emplace_back(*component);
                }
            }
        }
        // If three components are found and one OnDestroyed adds another, the rounds find 3, 1 and
        // 0, and the empty one ends the loop. Marking the nodes as dying keeps a nested Destroy
        // from taking them up again.
        more = !components.empty();
        Retire(components);
    }
    for (Node* top : tops) {
        for (const auto& node : top->Subtree()) {
            if (node) node->Expire();
        }
        remains_.push_back(top->Detach());
    }
}

void World::Destroy(Component& component) {
    if (component.dying_) return;
    Node& node = *component.node_;
    Retire({component});
    // Looked up only after Retire, whose callbacks may have added to or removed from the node's
    // list and so moved its place.
    const auto place = std::ranges::find(node.components_, &component, &std::unique_ptr<Component>::get);
    remains_.push_back(std::move(*place));
    node.components_.erase(place);
}

void World::ClearScene() {
    std::vector<Ref<Node>> nodes = root_->Children();
    std::erase_if(nodes, [](const Ref<Node>& node) { return node->kept_; });
    Destroy(nodes);
}

void World::StillScene() {
    for (const auto& component : Components()) {
        if (!component) continue;
        // The kept mark counts only on a node at the top, as in ClearScene, so climb there before
        // asking.
        const Node* top = component->node_.Get();
        while (top->Parent()) top = top->parent_;
        if (top->kept_) continue;
        component->StopRoutines();
        component->StopTweens();
    }
}

void World::Hold(bool hold) {
    // Only the steps between 0 and 1 change anything: with two panels the count goes 1, 2, 1, 0,
    // and the scene stops at the first and goes on at the last. Calls must come in pairs, since
    // from -1 a single hold would reach only 0.
    holds_ += hold ? 1 : -1;
    const bool held = holds_ > 0;
    if (held == Time::SceneHeld()) return;
    Time::HoldScene(held);
    for (const auto& component : Components()) {
        if (component && component->OnSceneTime()) Guard([&] { component->OnHold(held); });
    }
    // The loop may be asleep while the scene is held; what waited needs frames again.
    if (!held) Time::StayAwake();
}

void World::RunStarts() {
    // By index: starting one may show others. One that is held starts once it goes on.
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i].Get();
        // Entries that are gone, not live or already started drop out of the list here; only
        // halted ones are carried over.
        if (!component || !component->live_ || component->started_) continue;
        if (component->Halted()) {
            waiting.emplace_back(*component);
            continue;
        }
        component->started_ = true;
        Guard([&] { component->OnStart(); });
    }
    unstarted_ = std::move(waiting);
}

void World::CallStarted(void (Component::*call)()) {
    // By index, because a call may add components and move the vector. Null entries stay until
    // RunDestruction, so no index shifts here.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].Get();
        if (component && component->live_ && component->started_ && !component->Halted())
            Guard([&] { (component->*call)(); });
    }
}

void World::RunDestruction() {
    // An OnDestroyed may ask for more destruction, so repeat until no request is left.
    while (!doomed_.empty()) {
        for (const auto& object : std::exchange(doomed_, {})) {
            if (Ref<Node> node = object.As<Node>()) Destroy({node});
            if (Ref<Component> component = object.As<Component>()) Destroy(*component);
        }
    }
    if (remains_.empty()) return;
    std::erase(components_, nullptr);
    // Moved out before it is cleared, so a destructor that adds to `remains_` does not touch the
    // vector being emptied.
    std::exchange(remains_, {}).clear();
}

void World::Quit() {
    for (const auto& component : Components()) {
        if (component) Guard([&] { component->OnQuit(); });
    }
    // OnQuit has reached everyone while all was still in place. Now the scene goes first, then the
    // kept nodes, repeatedly, as their callbacks may add new ones at the top.
    ClearScene();
    while (root_->ChildCount() > 0) root_->DestroyChildrenNow();
    RunDestruction();
}

}  // namespace engine
