/*
 * Encodes and decodes percent escapes byte by byte, and picks the values of one key out of a URL's
 * query. Malformed escapes are kept as text, not refused.
 */
#include "engine/net/url.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace engine {

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // The range check keeps the bytes of a UTF-8 character away from the locale, so each is
        // escaped.
        const bool plain = (c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read for an escape, so "%zz" and a trailing "%4" pass through
        // unchanged.
        const bool escape = text.size() >= 3 && text[0] == '%' &&
                            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += escape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escape ? 3 : 1);
    }
    return decoded;
}

std::vector<std::string> QueryValues(std::string_view url, std::string_view key) {
    const size_t mark = url.find('?');
    if (mark == std::string_view::npos) return {};
    std::vector<std::string> values;
    std::istringstream query{std::string(url.substr(mark + 1))};
    for (std::string pair; std::getline(query, pair, '&');) {
        // Must come before decoding, or a plus sent as %2B would turn into a space too.
        std::replace(pair.begin(), pair.end(), '+', ' ');
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && UrlDecode(pair.substr(0, equals)) == key) {
            values.push_back(UrlDecode(pair.substr(equals + 1)));
        }
    }
    return values;
}

}  // namespace engine
