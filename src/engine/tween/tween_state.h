// What a Tween handle points to. Private to this folder.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace engine {

struct TweenState {
    /// Sets the target to a fraction of the way.
    using Apply = std::function<void(float)>;

    struct Item {
        float start;
        std::shared_ptr<TweenState> tween;
    };

    // A single motion.
    Ref<Node> target;
    bool has_target = false;
    /// Reads the starting values when the motion's turn comes.
    std::function<Apply()> begin;
    Apply apply;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    bool back_and_forth = false;

    // A sequence, in order of start.
    std::vector<Item> items;
    float last_start = 0;

    float delay = 0, length = 0;
    std::vector<std::function<void()>> at_end;
    bool started = false, ended = false;

    // Only for the outermost.
    Ref<Component> owner;
    double elapsed = 0;
};

}  // namespace engine
