// The pictures and voices of the unit being played. What is missing is logged and gives null.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/picture.h"
#include "kit/quiz/unit_files.h"

namespace kit {

/// The unit that the navigator's parameter names; the first when it names none.
UnitFiles CurrentUnit();

engine::PicturePtr LoadPicture(const std::string& path);
engine::ClipPtr LoadVoice(const std::string& path);

}  // namespace kit
