// A base for components that one step of the frame must visit: animators, layouts, pointer targets.
#pragma once

#include <vector>

#include "engine/base/global.h"
#include "engine/scene/component.h"

namespace engine {

/// Derive T from Listed<T>; Listed<T>::All() then gives every T that is live, oldest first.
template <class T>
class Listed : public Component {
public:
    static std::vector<Ref<T>> All() {
        std::erase(*list_, nullptr);
        std::vector<Ref<T>> live;
        for (const Ref<Listed>& member : *list_) {
            if (member->Live()) live.emplace_back(static_cast<T&>(*member));
        }
        return live;
    }

protected:
    Listed() { list_->emplace_back(this); }

private:
    static inline Global<std::vector<Ref<Listed>>> list_;
};

}  // namespace engine
