// References to components, and handlers, as a packed scene has them.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "pack/scene/tree.h"

namespace pack {

/// The node's first component of that type. Its lack is blamed on `where`.
nlohmann::json EncodeComponent(const SceneNode& node, const std::type_info& type, const Source& where);

using ArgumentEncoder = std::function<nlohmann::json(const Source& value, const engine::Shape& shape)>;

/// "game.Pick" or "game.Pick(2)", written on `node` for an event that passes `raised`.
nlohmann::json EncodeHandler(const Source& handler, const SceneNode& node, const std::vector<engine::Shape>& raised,
                             const ArgumentEncoder& encode);

}  // namespace pack
