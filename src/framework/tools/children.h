// Finding and removing nodes. T is a component type, or engine::Node for the children themselves.
// Hidden children count, the order is the siblings', and a filter that is not given accepts everything.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/reflection.h"

namespace OrvaneEngine {

template <class T>
using Filter = std::function<bool(engine::Ref<T>)>;

namespace Extension {

/// Each child's first T; children without one are skipped.
template <class T>
std::vector<engine::Ref<T>> GetChildren(engine::Ref<engine::Node> parent) {
    if constexpr (std::is_same_v<T, engine::Node>) {
        return parent->Children();
    } else {
        std::vector<engine::Ref<T>> found;
        for (const auto& child : parent->Children()) {
            if (auto component = child->Find<T>()) found.push_back(component);
        }
        return found;
    }
}

template <class T>
std::vector<engine::Ref<T>> FindChildren(engine::Ref<engine::Node> parent, const Filter<T>& filter = nullptr) {
    auto found = GetChildren<T>(parent);
    if (filter) std::erase_if(found, std::not_fn(filter));
    return found;
}

/// The place in GetChildren<T> of the first that passes, or -1.
template <class T>
int FindIndex(engine::Ref<engine::Node> parent, const Filter<T>& filter = nullptr) {
    const auto all = GetChildren<T>(parent);
    const auto first = filter ? std::ranges::find_if(all, filter) : all.begin();
    return first == all.end() ? -1 : static_cast<int>(first - all.begin());
}

template <class T>
engine::Ref<T> FindChild(engine::Ref<engine::Node> parent, const Filter<T>& filter = nullptr) {
    const int index = FindIndex<T>(parent, filter);
    return index < 0 ? nullptr : GetChildren<T>(parent).at(index);
}

/// The action takes (element), (element, index) or (element, index, list). It may move or destroy children.
template <class T, class Action>
void ChildrenForEach(engine::Ref<engine::Node> parent, Action action) {
    const auto all = GetChildren<T>(parent);
    for (int i = 0; i < std::ssize(all); ++i) {
        if constexpr (requires { action(all[i]); }) {
            action(all[i]);
        } else if constexpr (requires { action(all[i], i); }) {
            action(all[i], i);
        } else {
            action(all[i], i, all);
        }
    }
}

/// At most `count` of those that pass.
template <class T>
std::vector<engine::Ref<T>> PickChildren(engine::Ref<engine::Node> parent, int count, bool israndom,
                                         const Filter<T>& filter = nullptr) {
    auto picked = FindChildren<T>(parent, filter);
    if (israndom) picked = engine::Random::Shared().Shuffled(std::move(picked));
    picked.resize(std::clamp(count, 0, static_cast<int>(picked.size())));
    return picked;
}

/// The first node of that name anywhere under `parent`. Empty when there is none, or no parent.
engine::Ref<engine::Node> GetChildByName(engine::Ref<engine::Node> parent, std::string_view name);
/// Takes everything under `parent` away at once, and destroys it at the end of the frame.
void RemoveAllChildren(engine::Ref<engine::Node> parent, bool includeInactive);

}  // namespace Extension

namespace Tools {

/// Like GetChildByName, but `parent` itself may be the answer.
engine::Ref<engine::Node> FindObject(engine::Ref<engine::Node> parent, std::string_view name);
/// The children stay, and count, until the end of the frame.
void RemoveAllChildren(engine::Ref<engine::Node> parent);
inline void RemoveAllChildrenImmediate(engine::Ref<engine::Node> parent) { parent->DestroyChildrenNow(); }

/// Gives `destination` a component of the original's own type, with the same listed fields.
template <class T>
engine::Ref<T> CopyComponent(T& original, engine::Ref<engine::Node> destination) {
    return engine::Ref(engine::CopyComponentTo(original, *destination)).template As<T>();
}

/// From the screen to the world.
engine::Vec2 TransToWorldPosition(engine::Vec2 pos);

}  // namespace Tools

/// The same finders on a container, whose children are its actors.
class CustomLayout : public engine::Component {
public:
    template <class T>
    static bool NoFilter(engine::Ref<T>) {
        return true;
    }
    template <class T>
    std::vector<engine::Ref<T>> GetChildren() const {
        return Extension::GetChildren<T>(Self());
    }
    template <class T>
    std::vector<engine::Ref<T>> GetActor(int count) const {
        return Extension::PickChildren<T>(Self(), count, false);
    }
    template <class T>
    std::vector<engine::Ref<T>> GetRandomActor(int count, const Filter<T>& filter = NoFilter<T>) const {
        return Extension::PickChildren<T>(Self(), count, true, filter);
    }
    template <class T>
    engine::Ref<T> FindChild(const Filter<T>& filter = NoFilter<T>) const {
        return Extension::FindChild<T>(Self(), filter);
    }
    template <class T>
    std::vector<engine::Ref<T>> FindChildren(const Filter<T>& filter = NoFilter<T>) const {
        return Extension::FindChildren<T>(Self(), filter);
    }
    void HideAllActor();
};

}  // namespace OrvaneEngine
