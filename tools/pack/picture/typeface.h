// The app's font as outlines, so that a drawing's text is measured exactly and needs no font to be rendered.
#pragma once

#include <memory>
#include <string_view>

#include "pack/picture/figure.h"

namespace pack {

inline constexpr const char* kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct TextStyle {
    float font = 0;
    Color color;
    Color outline;
    float wrap = 0;   ///< The greatest width of a line; 0 for any.
    float align = 0;  ///< As for Column.
};

class Typeface {
public:
    Typeface();
    ~Typeface();

    /// Throws MissingCharacter for one that the font lacks.
    Figure Write(std::string_view text, const TextStyle& style) const;

    struct MissingCharacter {
        std::string character;
    };

private:
    class Glyphs;
    std::unique_ptr<Glyphs> glyphs_;
};

}  // namespace pack
