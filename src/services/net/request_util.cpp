/*
 * Waits for requests to finish and decodes text. UnicodeToString walks the text from the front:
 * runs of unit escapes go to the JSON parser, other escapes are translated by their letter, and
 * the rest is copied byte by byte.
 */
#include "services/net/request_util.h"

#include <algorithm>
#include <cctype>

namespace RequestUtil {
namespace {

// Just its length of six is used; the digits are a pattern.
constexpr std::string_view kUnitEscape = "\\u0000";

bool StartsWithUnitEscape(std::string_view text) {
    return text.size() >= kUnitEscape.size() && text.starts_with("\\u") &&
           std::ranges::all_of(text.substr(2, 4), [](unsigned char c) { return std::isxdigit(c); });
}

/// Takes a whole run of \uXXXX off the text, since one character may be a pair of them.
std::string TakeUnits(std::string_view& text) {
    std::string units;
    for (; StartsWithUnitEscape(text); text.remove_prefix(kUnitEscape.size())) {
        units += text.substr(0, kUnitEscape.size());
    }
    return json::JsonMapper::TryToObject<std::string>('"' + units + '"').value_or(units);
}

char Unescaped(char letter) {
    // The two lists match by position: n is at index 4, and so is the newline. A letter outside
    // the list stands for itself, as a quote or a backslash does.
    constexpr std::string_view kLetters = "abefnrtv", kMeanings = "\a\b\x1b\f\n\r\t\v";
    const size_t position = kLetters.find(letter);
    return position == std::string_view::npos ? letter : kMeanings[position];
}

}  // namespace

engine::Task<engine::HttpRequest> Send(engine::HttpOptions request) {
    engine::HttpRequest sent(std::move(request));
    co_await engine::Until([&] { return sent.Done(); });
    co_return sent;
}

std::string_view WithoutFirstCharacter(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so skipping them after the first byte
    // never leaves half a character behind.
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    return text.empty() ? text
                        : std::string_view(std::find_if_not(text.begin() + 1, text.end(), continues), text.end());
}

int64_t ConvertDateTimeToLong(std::tm time) { return std::mktime(&time); }

std::string UnicodeToString(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        if (StartsWithUnitEscape(text)) {
            plain += TakeUnits(text);
        } else {
            // A backslash at the very end has no letter to translate and is copied.
            const bool escape = text.size() > 1 && text[0] == '\\';
            plain += escape ? Unescaped(text[1]) : text[0];
            text.remove_prefix(escape ? 2 : 1);
        }
    }
    return plain;
}

}  // namespace RequestUtil
