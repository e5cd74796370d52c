// Sound effects and background music, synthesised: soft, and level with the voice. docs/voices.md lists them.
#pragma once

#include <string>
#include <vector>

#include "pack/sound/sound.h"
#include "pack/source.h"

namespace pack {

/// The effect with this name, such as `right` or `pop`. `music` and `engine` loop without a seam, and `music` is
/// quiet enough to be spoken over. An unknown name fails with the list of names. Thread-safe.
Sound MakeEffect(const Source& name);

std::vector<std::string> EffectNames();

}  // namespace pack
