// Writes a scene's nodes, and the values of their components' fields, in the packed format.
#pragma once

#include "pack/build/outputs.h"
#include "pack/media.h"
#include "pack/scene/theme.h"

namespace pack {

/// `nodes` and `templates` are plain nodes whose children are the scene's. The result is sound only if no problem
/// arose.
Entries EncodeScene(const std::string& name, const Source& nodes, const Source& templates, const Theme& theme,
                    const Media& media, Problems& problems);

}  // namespace pack
