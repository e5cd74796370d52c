// Colours, and the theme's names for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pack/source.h"

namespace pack {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    /// "#rrggbb", or "#rrggbbaa" unless it is opaque.
    std::string Hex() const;
    /// The colour `share` of the way from this one to `other`.
    Color Mixed(Color other, float share) const;
    bool operator==(const Color&) const = default;
};

/// The colours of palette.yaml. Those that the makers draw with are members.
class Palette {
    Source names_;

public:
    explicit Palette(const std::string& file) : names_(Source::Load(file)) {}

    /// A name, "#rrggbb" or "#rrggbbaa".
    std::optional<Color> Find(std::string_view text) const;
    Color Parse(const Source& color) const;
    Color Parse(const Source& color, Color fallback) const { return color ? Parse(color) : fallback; }

    Color Lighter(Color color, float share) const { return color.Mixed(white, share); }
    Color Darker(Color color, float share) const { return color.Mixed(ink, share); }

    const Color ink = Named("ink"), cream = Named("cream"), white = Named("white"), sun = Named("sun"),
                coral = Named("coral"), leaf = Named("leaf"), sky = Named("sky"), grape = Named("grape"),
                orange = Named("orange"), wood = Named("wood"), slate = Named("slate"), mist = Named("mist"),
                shadow = Named("shadow");

private:
    Color Named(std::string_view name) const { return Parse(names_.Required(name)); }
};

}  // namespace pack
