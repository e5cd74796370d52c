/*
 * Quotes a text for the log, cutting a long one to at most 40 bytes between UTF-8 characters and
 * adding its full size.
 */
#include "server/excerpt.h"

#include <fmt/format.h>

namespace littlesums::server {

std::string Excerpt(std::string_view text) {
    constexpr size_t kBytes = 40;
    if (text.size() <= kBytes) return fmt::format("{:?}", text);
    size_t cut = kBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // Not inside a character.
    return fmt::format("{:?}... ({} bytes)", text.substr(0, cut), text.size());
}

}  // namespace littlesums::server
