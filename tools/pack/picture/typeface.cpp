/*
 * Turns text into SVG paths taken from the font's outlines. Write walks the text one UTF-8
 * character at a time, asks Glyphs for each outline, and gathers them into lines, breaking at
 * newlines and at the wrap width. Glyphs reads the font through FreeType and keeps each outline it
 * has read. Everything is laid out in font units and scaled to the requested size only at the end.
 */
#include "pack/picture/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <glib.h>

#include <map>
#include <mutex>

#include "engine/base/error.h"

namespace pack {
namespace {

constexpr int kSimplifiedChineseFace = 2;

// In font units. Numerals, signs and Chinese characters all have their middle at about the same height.
constexpr float kEm = 1000, kLineHeight = 1200, kMiddle = 372, kOutline = 90;

struct Glyph {
    std::string path;
    float advance = 0;
};

// Serves as FreeType's move, line, quadratic and cubic callbacks. FreeType passes control points
// before the end point, the order that SVG's Q and C expect. Fonts measure y upwards and SVG
// downwards, hence the minus sign, and returning 0 lets the walk go on.
template <char kCommand, class... Points>
int Trace(const Points*... points, void* path) {
    std::string& data = *static_cast<std::string*>(path);
    data += kCommand;
    ((data += fmt::format("{} {} ", points->x, -points->y)), ...);
    return 0;
}

/// Punctuation stays with what it follows, and a number stays whole.
bool MayStartLine(std::string_view text, size_t at, std::string_view character) {
    // If "123" meets the edge at its 2, the 2 and 3 still go on the same line, so a line can end
    // up wider than the wrap.
    if (at > 0 && g_ascii_isdigit(text[at - 1]) && g_ascii_isdigit(text[at])) return false;
    return std::string_view("，。！？、：；”）,.!?]} ").find(character) == std::string_view::npos;
}

}  // namespace

class Typeface::Glyphs {
public:
    Glyphs() {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        // Owned before the font is opened, so that the library is freed if the constructor throws.
        library_.reset(library);
        if (FT_New_Face(library, kFontFile, kSimplifiedChineseFace, &face_)) {
            throw engine::Error("cannot open {}; install fonts-noto-cjk", std::string(kFontFile));
        }
    }

    const Glyph& Of(const std::string& character) {
        // The face has a single glyph slot that each load overwrites, so loading and reading it
        // stay under one lock. The returned reference outlives the lock because map entries do not
        // move and none is erased.
        const std::lock_guard lock(mutex_);
        if (const auto known = known_.find(character); known != known_.end()) return known->second;

        const FT_UInt index = FT_Get_Char_Index(face_, g_utf8_get_char_validated(character.c_str(), -1));
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE)) throw MissingCharacter{character};
        using V = FT_Vector;
        const FT_Outline_Funcs tracer{Trace<'M', V>, Trace<'L', V>, Trace<'Q', V, V>, Trace<'C', V, V, V>};
        // Added only once the glyph has loaded, so a missing character leaves no empty entry and
        // throws again next time.
        Glyph& glyph = known_[character];
        glyph.advance = float(face_->glyph->metrics.horiAdvance);
        FT_Outline_Decompose(&face_->glyph->outline, &tracer, &glyph.path);
        return glyph;
    }

private:
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr;  // Freed with the library.
    std::mutex mutex_;
    std::map<std::string, Glyph> known_;
};

Typeface::Typeface() : glyphs_(std::make_unique<Glyphs>()) {}
Typeface::~Typeface() = default;

Figure Typeface::Write(std::string_view text, const TextStyle& style) const {
    const float scale = style.font / kEm;
    // There is always a current line, even for empty text.
    std::vector<Figure> lines(1);
    for (size_t at = 0; at < text.size();) {
        const std::string character(text.substr(at, g_utf8_skip[uint8_t(text[at])]));
        at += character.size();
        if (character == "\n") {
            lines.emplace_back();
            continue;
        }
        const Glyph& glyph = glyphs_->Of(character);
        // The sum is in font units and the wrap in pixels: at font 20, a line of 900 plus an
        // advance of 1000 is 38 pixels, too wide for a wrap of 36.
        const bool full = style.wrap > 0 && (lines.back().width + glyph.advance) * scale > style.wrap;
        if (full && MayStartLine(text, at - character.size(), character)) lines.emplace_back();
        // Shifting the baseline down by kMiddle puts the middle of the characters at y = 0.
        lines.back().Add({.body = fmt::format(R"(<path d="{}"/>)", glyph.path)}, {lines.back().width, kMiddle});
        lines.back().width += glyph.advance;
    }
    // Every line gets the same height, whichever characters it holds.
    for (Figure& line : lines) line = line.Cropped({0, -kLineHeight / 2}, {line.width, kLineHeight / 2});

    const Figure letters = Column(lines, 0, style.align);
    Figure written{.width = letters.width, .height = letters.height, .text = std::string(text)};
    if (style.outline.a) {
        written.width += 2 * kOutline;
        written.height += kOutline;
        // A stroke straddles the edge of a letter, so 180 units show as 90 outside it. The letters
        // are added afterwards and cover the inner half.
        written.Add(letters.Grouped(fmt::format(R"(fill="{0}" stroke="{0}" stroke-width="{1}" stroke-linejoin="round")",
                                                style.outline.Hex(), 2 * kOutline)));
    }
    written.Add(letters.Grouped(fmt::format(R"(fill="{}")", style.color.Hex())));
    return written.Scaled(scale);
}

}  // namespace pack
