// What the keys of a plain node mean.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "pack/scene/tree.h"

namespace pack {

/// Those written out and those that shorthands such as `art` stand for. An unknown key is a mistake.
std::vector<SceneComponent> ComponentsOf(const Source& node);

/// Its name, tag and placement, as a packed scene has them.
nlohmann::json PlacementOf(const Source& node);

/// `[x, y]`, or one number for both.
nlohmann::json EncodePoint(const Source& point);

}  // namespace pack
