/*
 * Reads paths, byte ranges, media types and coding lists out of request text by slicing
 * `std::string_view`s, keeping no state between calls. The path is cut at its query before it is
 * decoded, and the header readers split at their separators, then compare without regard to case.
 * Malformed text does not throw: a bad escape stays in the path, and a bad range gives an empty
 * outer optional.
 */
#include "server/target_and_range.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace littlesums::server {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t";
    // For text that is all blanks the search gives `npos`, so `min` removes everything; below,
    // `npos + 1` wraps to 0 and the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlank), text.size()));
    return text.substr(0, text.find_last_not_of(kBlank) + 1);
}

/// Whether `text` is `lower`, given in lower case, whatever the case of `text`.
bool CaseFreeEqual(std::string_view text, std::string_view lower) {
    // `tolower` is undefined for negative values, hence `unsigned char`.
    return std::ranges::equal(text, lower, {}, [](unsigned char letter) { return std::tolower(letter); });
}

}  // namespace

std::string PathOf(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string path;
    path.reserve(target.size());
    for (size_t i = 0; i < target.size(); ++i) {
        unsigned value = 0;
        // Both characters must be hex digits: for an unsigned value `from_chars` takes no sign or
        // blank. Decoding happens once, so "%2541" gives "%41".
        if (target[i] == '%' && i + 2 < target.size() &&
            std::from_chars(target.data() + i + 1, target.data() + i + 3, value, 16).ptr == target.data() + i + 3) {
            path += static_cast<char>(value);
            i += 2;
        } else {
            path += target[i];
        }
    }
    return path;
}

std::optional<std::optional<ByteRange>> ParseRange(std::string_view header) {
    // A range in a unit that is not known is ignored, as if none had been asked for.
    const size_t equals = header.find('=');
    // A filled outer optional with an empty inner one means the whole file; the bare `{}` returns
    // below mean malformed.
    if (!CaseFreeEqual(header.substr(0, equals), "bytes")) return std::optional<ByteRange>();
    if (equals == header.npos) return {};
    header.remove_prefix(equals + 1);
    std::vector<ByteRange> ranges;
    for (;;) {
        const size_t comma = header.find(',');
        std::string_view part = header.substr(0, comma);
        // Blanks may follow a comma, but not the equals sign.
        if (!ranges.empty()) part.remove_prefix(std::min(part.find_first_not_of(" \t"), part.size()));
        const size_t dash = part.find('-');
        if (dash == part.npos) return {};
        const auto number = [](std::string_view digits) -> std::optional<std::optional<int64_t>> {
            if (digits.empty()) return std::optional<int64_t>();
            int64_t value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // `from_chars` accepts a minus for signed types, so "bytes=--5" would otherwise pass
            // with -5 as its last byte.
            if (error != std::errc() || end != digits.data() + digits.size() || digits[0] == '-') return {};
            return std::optional<int64_t>(value);
        };
        const auto first = number(part.substr(0, dash)), last = number(part.substr(dash + 1));
        if (!first || !last || (!*first && !*last) || (*first && *last && **first > **last)) return {};
        ranges.push_back({*first, *last});
        if (comma == header.npos) break;
        header.remove_prefix(comma + 1);
    }
    // Reached only once every part has parsed, so one bad range among several still makes the
    // header malformed.
    return ranges.size() == 1 ? std::optional<ByteRange>(ranges[0]) : std::nullopt;
}

bool IsMediaType(std::string_view content_type, std::string_view type) {
    return CaseFreeEqual(Trimmed(content_type.substr(0, content_type.find(';'))), type);
}

std::vector<std::string> CodingsOf(std::string_view content_encoding) {
    std::vector<std::string> codings;
    for (;;) {
        const size_t comma = content_encoding.find(',');
        std::string coding(Trimmed(content_encoding.substr(0, comma)));
        std::ranges::transform(coding, coding.begin(), [](unsigned char letter) { return std::tolower(letter); });
        if (!coding.empty() && coding != "identity") codings.push_back(std::move(coding));
        if (comma == content_encoding.npos) return codings;
        content_encoding.remove_prefix(comma + 1);
    }
}

}  // namespace littlesums::server
