// World: every node there is. It makes the calls of a component's life, in order.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class World {
public:
    World();
    ~World();
    static World& Get();

    /// The unnamed holder of the nodes at the top of the scene.
    Node& Root() { return *root_; }
    /// Every component, hidden or not, oldest first.
    std::vector<Ref<Component>> Components() const;

    /// Gives components that were made together their first calls.
    void Introduce(const std::vector<Ref<Component>>& components);
    void StartSoon(Component& component) { unstarted_.emplace_back(component); }

    void Destroy(const std::vector<Ref<Node>>& nodes);
    void Destroy(Component& component);
    void DestroyLater(Ref<Object> node_or_component) { doomed_.push_back(node_or_component); }
    /// Destroys every node that is not kept across scenes.
    void ClearScene();
    /// Ends the tasks and tweens of those nodes, for a scene that is on its way out.
    void StillScene();
    /// Holds the scene, as a panel over it does, or lets it go on: while any hold is on, the scene's time stands still
    /// and everything that goes by it waits where it is (Component::Halted). Holds are counted.
    void Hold(bool hold);

    // The steps of a frame.
    void RunStarts();
    void RunUpdates() { CallStarted(&Component::OnUpdate); }
    void RunLateUpdates() { CallStarted(&Component::OnLateUpdate); }
    void RunDestruction();
    /// Announces the end of the app and destroys everything.
    void Quit();

private:
    void CallStarted(void (Component::*call)());
    void Retire(const std::vector<Ref<Component>>& components);

    std::unique_ptr<Node> root_;
    std::vector<Ref<Component>> components_, unstarted_;
    std::vector<Ref<Object>> doomed_;
    int holds_ = 0;
    /// Destroyed in this frame: their code may still be on the stack.
    std::vector<std::unique_ptr<Object>> remains_;
};

/// Every T on a node that shows, enabled or not, oldest first.
template <class T>
std::vector<Ref<T>> FindAll() {
    std::vector<Ref<T>> found;
    for (const auto& component : World::Get().Components()) {
        if (Ref<T> match = component.As<T>(); match && component->Self()->Showing()) found.push_back(match);
    }
    return found;
}

template <class T>
Ref<T> FindFirst() {
    const auto found = FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
