#pragma once

#include <string>

#include "engine/video/reel.h"

namespace engine {

/// Fills the reel from its address. Blocks until it is complete, has failed or is closing.
void FetchReel(Reel& reel, const std::string& ca_file);

}  // namespace engine
