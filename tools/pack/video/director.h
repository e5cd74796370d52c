// Reads a lesson's script (docs/videos.md) and decides what is seen and heard when.
#pragma once

#include <vector>

#include "pack/video/actor.h"
#include "pack/video/soundtrack.h"

namespace pack {

struct Film {
    std::vector<Actor> actors;
    float seconds = 0;
};

/// A mistake in the script throws an Error with its file and line.
Film Direct(const Source& script, const Pictures& pictures, Soundtrack& sound);

}  // namespace pack
