// Turns nodes as they are written into plain ones: `use`, `include`, `repeat` and `set` are carried out.
#pragma once

#include <vector>

#include "pack/build/problems.h"
#include "pack/scene/theme.h"

namespace pack {

/// Whether a node's key names a component.
bool IsComponentKey(std::string_view key);

/// A node with `changes` laid over it: children are appended, components merge, other keys are replaced.
Source MergeNodes(const Source& node, const Source& changes);

/// The plain children of a plain node, each with a name. Their own children are still as written.
/// A child with a mistake is left out.
std::vector<Source> ExpandChildren(const Source& parent, const Theme& theme, Problems& problems);

}  // namespace pack
