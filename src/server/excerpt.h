// What a log line may repeat of a client's text.
#pragma once

#include <string>
#include <string_view>

namespace littlesums::server {

/// The start of `text`, quoted, with every control character and stray byte escaped, so that a client can neither
/// fill the log nor write a line of its own into it: `"abc"`, or `"abcd"... (1000 bytes)` when cut short.
std::string Excerpt(std::string_view text);

}  // namespace littlesums::server
