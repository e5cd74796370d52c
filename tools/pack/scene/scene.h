// Scenes (docs/content.md), checked against the components' own lists and turned into what engine::SceneFile reads.
#pragma once

#include <optional>
#include <string>

#include "pack/build/outputs.h"
#include "pack/media.h"
#include "pack/scene/theme.h"

namespace pack {

/// A scene's file, laid over the scene that it is `like`.
Source LoadScene(const std::string& file);

/// The entries of the scene's zip. With any mistake there are none, and all its mistakes are added to `problems`.
std::optional<Entries> PackScene(const std::string& name, const Source& scene, const Theme& theme, const Media& media,
                                 Problems& problems);

}  // namespace pack
