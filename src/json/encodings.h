// UTF-8 and Base64, as far as JSON strings need them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace json {

/// Takes the first character off a text that is not empty. At invalid UTF-8 it takes one byte and gives none.
std::optional<char32_t> TakeCharacter(std::string_view& text);
bool IsUtf8(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Throws engine::Error when the text is malformed.
std::string FromBase64(std::string_view text);

}  // namespace json
