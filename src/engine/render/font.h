// The app's one typeface, builtin/font.ttc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

namespace Font {

bool Has(char32_t character);
float Width(std::u32string_view line, int size);
/// Breaks at line feeds and wherever a line would be wider than `width`: between Chinese characters or at spaces,
/// but never before a closing punctuation mark.
std::vector<std::u32string> Wrap(std::u32string_view text, int size, float width);
/// One line in white, to be tinted. Its middle is the middle of a Chinese character. Null for an empty line.
PicturePtr Render(std::u32string_view line, int size);

}  // namespace Font
}  // namespace engine
