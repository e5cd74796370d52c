#pragma once

#include <string>

#include "engine/scene/reflection.h"

/// Calls a method, by its name, of another component on the same node.
class GhostComponent : public engine::Component {
public:
    /// "Namespace.Class".
    std::string ComponentType;

    /// Does nothing when the node has no such component. Throws for an unknown type or method.
    void Do(const std::string& m, const engine::Arguments& param = {});
};
