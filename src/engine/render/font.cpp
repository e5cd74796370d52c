/*
 * Breaks text into lines and turns a line into a picture, using one shared SDL_ttf face. Wrap goes
 * through FirstLineLength, which adds up Font::Width, so lines break by the same widths that
 * callers measure. The face remembers its current size, so code that depends on the size must
 * fetch the font through Sized.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/render/sdl.h"
#include "engine/storage/paths.h"

namespace engine {
namespace {

// The collection holds the Japanese, Korean and simplified Chinese faces, in that order.
constexpr long kSimplifiedChinese = 2;
constexpr std::u32string_view kClosing = U"，。！？、；：”’）》】…,.!?;:)";

// One face, resized as needed: each opening would read the tables of a large file again.
class Face {
public:
    Face() {
        TTF_Init();
        const std::string file = Paths::Builtin() + "/font.ttc";
        font_ = TTF_OpenFontIndex(file.c_str(), size_, kSimplifiedChinese);
        if (font_) return;
        // The destructor does not run when a constructor throws, so TTF_Init is undone here, once
        // the message has been copied.
        const std::string reason = TTF_GetError();
        TTF_Quit();
        throw Error("cannot open the font {} ({}): run scripts/build", file, reason);
    }
    ~Face() {
        TTF_CloseFont(font_);
        TTF_Quit();
    }

    // The pointer is the same for any size, so a call with another size changes the font an
    // earlier caller still holds.
    TTF_Font* Sized(int size) {
        if (std::exchange(size_, size) != size) TTF_SetFontSize(font_, size);
        return font_;
    }
    TTF_Font* Any() const { return font_; }

private:
    TTF_Font* font_;
    int size_ = 48;
};
Global<Face> face;

bool IsWordPart(char32_t c) { return c > U' ' && c < 0x2E80; }

// Needs 0 < at < text.size(), as it reads the characters on both sides.
bool MayBreakBefore(std::u32string_view text, size_t at) {
    return kClosing.find(text[at]) == kClosing.npos && !(IsWordPart(text[at - 1]) && IsWordPart(text[at]));
}

/// How many characters of `text`, which has no line feed, go on its first line.
size_t FirstLineLength(std::u32string_view text, int size, float width) {
    size_t fitting = 0;
    for (float used = 0; fitting < text.size(); ++fitting) {
        if ((used += Font::Width(text.substr(fitting, 1), size)) > width) break;
    }
    if (fitting == text.size()) return fitting;
    // Three full-width characters of size 20 in a width of 50 leave fitting at 2. If the third is
    // a full stop, no break may come before it, and cut falls to 1.
    size_t cut = fitting;
    while (cut > 0 && !MayBreakBefore(text, cut)) --cut;
    if (cut > 0) return cut;
    // One word wider than the box stays whole.
    for (cut = fitting + 1; cut < text.size() && !MayBreakBefore(text, cut);) ++cut;
    // At least 1, even if the first character alone is too wide, so Wrap cannot get stuck.
    return cut;
}

}  // namespace

// A stray continuation byte or a sequence cut short becomes one U+FFFD, and decoding goes on at
// the byte that broke it.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // For E4 B8 AD the mask is 0x0F, which leaves 4; the next two bytes add six bits each and
        // give U+4E2D.
        char32_t character = more ? lead & 0x3F >> more : lead;
        for (; more > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --more)
            character = character << 6 | (text[i++] & 0x3F);
        characters += more > 0 || (lead & 0xC0) == 0x80 ? U'\uFFFD' : character;
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (char32_t character : text) {
        int more = character >= 0x10000 ? 3 : character >= 0x800 ? 2 : character >= 0x80 ? 1 : 0;
        bytes += static_cast<char>((more ? 0xFF80 >> more : 0) | character >> 6 * more);
        while (more-- > 0) bytes += static_cast<char>(0x80 | (character >> 6 * more & 0x3F));
    }
    return bytes;
}

bool Font::Has(char32_t character) { return TTF_GlyphIsProvided32(face->Any(), character) != 0; }

float Font::Width(std::u32string_view line, int size) {
    int width = 0;
    for (char32_t character : line) {
        // Chinese characters are square, which spares loading their outlines.
        int advance = size;
        if (character < 0x2E80)
            TTF_GlyphMetrics32(face->Sized(size), character, nullptr, nullptr, nullptr, nullptr, &advance);
        width += advance;
    }
    return static_cast<float>(width);
}

std::vector<std::u32string> Font::Wrap(std::u32string_view text, int size, float width) {
    std::vector<std::u32string> lines;
    while (!text.empty()) {
        const size_t length = FirstLineLength(text.substr(0, text.find(U'\n')), size, width);
        lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
        // One separator goes with the break: "a\n\nb" gives a, an empty line and b, while a line
        // feed at the very end adds no line.
        if (text.starts_with(U'\n') || text.starts_with(U' ')) text.remove_prefix(1);
    }
    return lines;
}

PicturePtr Font::Render(std::u32string_view line, int size) {
    const std::string text = EncodeUtf8(line);
    TTF_Font* font = face->Sized(size);
    const SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
    if (!surface) return nullptr;
    Bitmap bitmap = ToBitmap(*surface);

    // The face leaves more room above than below; a character's middle lies 0.38 of its size over the baseline.
    const int middle = TTF_FontAscent(font) - size * 38 / 100;
    // With an ascent of 44 and a size of 40, middle is 44 - 15 = 29 and the height 58. Rows are
    // cut or added at the bottom, so the top stays put.
    bitmap.height = 2 * middle;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height, {255, 255, 255, 0});
    bitmap.pixels.shrink_to_fit();
    return Picture::FromBitmap(std::move(bitmap), text);
}

}  // namespace engine
