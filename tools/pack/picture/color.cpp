/*
 * Reads, writes and mixes colours; Palette turns a theme name into its hex text first and then
 * reads both alike.
 */
#include "pack/picture/color.h"

#include <charconv>
#include <cmath>

namespace pack {

std::string Color::Hex() const {
    return fmt::format("#{:02x}{:02x}{:02x}", r, g, b) + (a == 255 ? "" : fmt::format("{:02x}", a));
}

Color Color::Mixed(Color other, float share) const {
    // The difference is an int and may be negative: from 200 to 100 with a share of 0.25 gives
    // 175.
    const auto mix = [share](uint8_t from, uint8_t to) { return uint8_t(std::lround(from + (to - from) * share)); };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b), mix(a, other.a)};
}

std::optional<Color> Palette::Find(std::string_view text) const {
    const Source named = names_[text];
    // Looked up once only, so a palette entry has to be hex and cannot name another entry.
    if (named) text = named.Text();
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, and stopping early means a bad
    // colour.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color{uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

Color Palette::Parse(const Source& color) const {
    if (const auto found = Find(color.Text())) return *found;
    std::string names;
    for (const auto& entry : names_.Entries()) names += " " + entry.first;
    color.Fail("no colour named {}; write \"#rrggbb\" or one of:{}", color.Text(), names);
}

}  // namespace pack
