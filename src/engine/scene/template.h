// Template: a node of a scene file, with everything under it, that code makes copies of.
#pragma once

#include <memory>

#include "engine/scene/ref.h"

namespace engine {

class Node;
struct Blueprint;

class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const Blueprint> blueprint) : blueprint_(std::move(blueprint)) {}

    explicit operator bool() const { return blueprint_ != nullptr; }

    /// A new copy as the last child of `parent`, or at the top of the scene.
    /// References inside the template point into the copy; those that leave it point into its scene.
    Ref<Node> Instantiate(Ref<Node> parent = nullptr) const;

private:
    std::shared_ptr<const Blueprint> blueprint_;
};

}  // namespace engine
