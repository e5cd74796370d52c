// The nodes of a scene that is being packed, and how references find them.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/scene/reflection.h"
#include "pack/source.h"

namespace pack {

struct SceneComponent {
    const engine::TypeInfo* type;
    /// A map, which may also hold `enabled`.
    Source fields;
};

struct SceneNode {
    int id = 0;
    std::string name;
    /// As ExpandChildren gives it.
    Source source;
    std::vector<SceneComponent> components;
    /// The top nodes and the templates have a nameless root above them.
    const SceneNode* parent = nullptr;
    std::list<SceneNode> children;
    /// The template that it is part of, if any. Such a node exists only in copies.
    const SceneNode* owner = nullptr;

    std::string Path() const;
};

/// The nodes that a path written on `from` means: one, or any number if it has a `*`.
/// Fails when it is dangling or ambiguous.
std::vector<const SceneNode*> FindNodes(const SceneNode& from, const Source& path);
const SceneNode& FindNode(const SceneNode& from, const Source& path);
/// A template of that name, or else an ordinary node.
const SceneNode& FindTemplate(const SceneNode& from, const Source& path);

}  // namespace pack
