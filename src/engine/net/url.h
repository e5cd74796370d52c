// Percent-encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Escapes all but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
/// Undoes "%41". A malformed escape and "+" stay as they are.
std::string UrlDecode(std::string_view text);
/// Every value of `key` in the query of a URL or request target, in order and decoded, with "+" as a space.
std::vector<std::string> QueryValues(std::string_view url, std::string_view key);

}  // namespace engine
