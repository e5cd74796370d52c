/*
 * Turns the navigator's parameter into a unit number, falling back to unit 1, and loads pictures
 * and voices by path.
 */
#include "kit/quiz/unit_content.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "framework/tools/resources.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;
using OrvaneEngine::Tools::LoadResourceByPath;

UnitFiles CurrentUnit() {
    std::string_view param = Navigator::Param();
    Log::Debug("{}传的序号是啥", param);
    // "M5" and "5" both parse as 5. Text with nothing but M becomes empty, and from_chars then
    // leaves the default 1.
    param.remove_prefix(std::min(param.find_first_not_of('M'), param.size()));
    UnitFiles unit;
    std::from_chars(param.data(), param.data() + param.size(), unit.number);
    return unit.number > 0 ? unit : UnitFiles();
}

PicturePtr LoadPicture(const std::string& path) { return LoadResourceByPath<Picture>(path); }

ClipPtr LoadVoice(const std::string& path) { return LoadResourceByPath<Clip>(path); }

}  // namespace kit
