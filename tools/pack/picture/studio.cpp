/*
 * Evaluates a picture expression into a Figure. Draw finds the maker whose key the expression
 * holds, gives it the studio and the whole expression, and passes the result to Finish, which
 * applies the common options in a fixed order. A bare word skips both steps and becomes a gallery
 * picture or a symbol. Frame wraps a figure in an SVG document, which Trimmed also uses to measure
 * the visible part. Figures are centred on the origin, and mirroring, padding and framing all rely
 * on that.
 */
#include "pack/picture/studio.h"

#include <algorithm>
#include <cmath>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

constexpr std::string_view kCommonOptions = "size color flip rotate opacity silhouette crossed pad trim";

// The spaces around both sides make this match whole words: "pad" is not found in a list that only
// has "padding".
bool Lists(std::string_view words, std::string_view word) {
    return fmt::format(" {} ", words).find(fmt::format(" {} ", word)) != std::string::npos;
}

// The first key in the expression's own order that names a maker wins. Draw then rejects a second
// maker's key, unless the first maker lists it as an option.
const Maker& MakerOf(const Source& expression) {
    for (const auto& entry : expression.Entries()) {
        const auto maker = std::ranges::find(Makers(), entry.first, &Maker::key);
        if (maker != Makers().end()) return *maker;
    }
    std::string keys;
    for (const Maker& maker : Makers()) keys += fmt::format(" {}", maker.key);
    expression.Fail("{} is no picture; it needs one of:{}", expression.Flow(), keys);
}

// The flood fills the filter's area with the colour, and the composite keeps it only where the
// figure has alpha. The id comes from the colour, so silhouettes of one colour in a document
// repeat the same definition, and different colours do not clash.
Figure Silhouette(const Figure& figure, Color color) {
    const std::string id = "silhouette-" + color.Hex().substr(1);
    Figure flat = figure.Grouped(fmt::format(R"svg(filter="url(#{})")svg", id));
    flat.body += fmt::format(R"(<filter id="{}" color-interpolation-filters="sRGB"><feFlood flood-color="{}"/>)"
                             R"(<feComposite in2="SourceAlpha" operator="in"/></filter>)",
                             id, color.Hex());
    return flat;
}

/// One number bounds the longer side; a pair gives the picture that very box.
Figure Resized(const Figure& figure, const Source& options) {
    const Point box = ReadSize(options["size"]);
    // These two belong to makers and are not common options, so Draw never strips them and they
    // are still here to be read.
    const bool keeps_scale = options["item"] || options["font"];
    Figure resized = keeps_scale ? figure.Within(box) : figure.Fitted(box);
    // A pair sets the box outright, even where the scaled drawing fills only part of it. With one
    // number, the box stays as the scaling left it.
    if (options["size"].IsList()) {
        resized.width = box.x;
        resized.height = box.y;
    }
    return resized;
}

}  // namespace

// The gallery is built from the palette, so the palette must stay declared before it in the class.
Studio::Studio(const std::string& root) : palette(root + "/content/theme/palette.yaml"), gallery(root, palette) {}

Figure Studio::Draw(const Source& expression) const try {
    if (!expression.IsMap()) return DrawBare(expression);

    const Maker& maker = MakerOf(expression);
    // What Finish will see. An option that the maker handles itself is removed here, or it would
    // be applied twice, such as a size once by the maker and again by Resized.
    Source common = expression;
    for (const auto& [key, value] : expression.Entries()) {
        if (Lists(maker.options, key)) {
            // An option that the maker lists is its own affair, even one that any picture takes.
            if (Lists(kCommonOptions, key)) common = common.Without(key);
        } else if (key != maker.key && !Lists(kCommonOptions, key)) {
            expression.Fail("{} has no option {}; it takes: {} {}", maker.key, key, maker.options, kCommonOptions);
        }
    }
    return Finish(maker.make(*this, expression.Required(maker.key), expression), common);
} catch (const Typeface::MissingCharacter& missing) {
    // The typeface knows only the character, so the expression being drawn supplies the place to
    // blame.
    expression.Fail("the font has no character {}", missing.character);
}

Figure Studio::DrawBare(const Source& word) const {
    const std::string& text = word.Text();
    // One lowercase Latin letter is enough to make a name; "12", "+", "?" and "_" have none and
    // are drawn as symbols.
    const bool is_name = std::ranges::any_of(text, [](char letter) { return letter >= 'a' && letter <= 'z'; });
    return is_name ? gallery.Find(word) : Symbol(text, kSymbolFont);
}

// The order matters. Trimming comes first so that the size applies to what is visible, turning
// comes after sizing, and the strike comes after turning so that it keeps its own slant. Opacity
// then fades the strike together with the figure.
Figure Studio::Finish(Figure figure, const Source& options) const {
    if (options["trim"].Bool(false)) figure = Trimmed(figure);
    if (options["color"]) figure = figure.Colored(palette.Parse(options["color"]));
    if (options["silhouette"]) figure = Silhouette(figure, palette.Parse(options["silhouette"]));
    if (options["flip"].Bool(false)) figure = figure.Grouped(R"svg(transform="scale(-1 1)")svg");
    if (options["size"]) figure = Resized(figure, options);
    if (options["rotate"]) figure = figure.Rotated(options["rotate"].Number());
    if (options["crossed"].Bool(false)) figure = Crossed(figure);
    if (options["opacity"]) figure = figure.Grouped(fmt::format(R"(opacity="{:g}")", options["opacity"].Number()));
    const Point pad = ReadPoint(options["pad"]);
    // Padding is added outside the requested size: a width of 100 with a pad of [10, 5] ends up
    // 120 wide. The body needs no shift, since it is centred.
    figure.width += 2 * pad.x;
    figure.height += 2 * pad.y;
    if (figure.border > 0) figure.border += std::max(pad.x, pad.y);
    return figure;
}

Drawing Studio::Frame(const Figure& figure) const {
    // Rounds up, but forgives a hundredth of float noise: 100.005 stays 100, 100.3 becomes 101,
    // and an empty figure still gets 1.
    const auto whole = [](float length) { return std::max(1.f, std::ceil(length - 0.01f)); };
    const float width = whole(figure.width), height = whole(figure.height);
    // With preserveAspectRatio off, the drawing stretches to any raster, which Trimmed needs for
    // its square one.
    return {.svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                               R"(viewBox="{} {} {} {}" preserveAspectRatio="none" color="{}">{}</svg>)",
                               -width / 2, -height / 2, width, height, palette.ink.Hex(), figure.body),
            .width = width,
            .height = height,
            .border = figure.border,
            .text = figure.text};
}

Figure Studio::Trimmed(const Figure& figure) const {
    constexpr int kSide = 256;
    const Drawing drawing = Frame(figure);
    const Raster raster = Render(drawing, kSide, kSide);
    // The right and bottom bounds are exclusive. If no pixel counts, left stays above right and
    // the figure is returned as it came.
    int left = kSide, top = kSide, right = 0, bottom = 0;
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
        // Pixels below about an eighth of full alpha count as empty, so faint edges do not widen
        // the box.
        if (uint8_t(raster.rgba[pixel * 4 + 3]) < 32) continue;
        left = std::min(left, pixel % kSide);
        right = std::max(right, pixel % kSide + 1);
        top = std::min(top, pixel / kSide);
        // Pixels are visited row by row, so the last one that counts is also the lowest.
        bottom = pixel / kSide + 1;
    }
    // Maps a raster position back to the figure's centred units: x = 64 in a drawing 200 wide
    // gives (0.25 - 0.5) * 200 = -50.
    const auto place = [&](float x, float y) {
        return Point{(x / kSide - 0.5f) * drawing.width, (y / kSide - 0.5f) * drawing.height};
    };
    return left < right ? figure.Cropped(place(left, top), place(right, bottom)) : figure;
}

Figure Studio::Text(std::string_view text, float font, Color color) const {
    return typeface.Write(text, {font, color});
}

Figure Studio::Symbol(std::string_view symbol, float font) const {
    if (symbol == "_") {
        Figure blank{font, font};
        blank.Box({}, {font * 0.92f, font * 0.92f}, font * 0.18f, {palette.white, palette.sky, font * 0.05f, true});
        return blank;
    }
    if (symbol == "?") return Text(symbol, font * 1.15f, palette.sky);
    // The hyphen becomes a true minus sign before the colour is chosen, because the list of signs
    // below holds only that form.
    if (symbol == "-") symbol = "−";
    return Text(symbol, font, Lists("+ − = > <", symbol) ? palette.coral : palette.ink);
}

// The strike runs from lower left to upper right: for a 100 by 100 figure, from (-38, 38) to (38,
// -38). The wider white line goes first so that it shows as a rim around the ink one, and neither
// is inside the faded group.
Figure Studio::Crossed(const Figure& figure) const {
    Figure crossed = figure.Grouped(R"(opacity="0.4")");
    const Point end{figure.width * 0.38f, -figure.height * 0.38f};
    const float width = std::min(figure.width, figure.height) * 0.07f;
    crossed.Line(end * -1, end, Stroke(palette.white, width * 1.7f));
    crossed.Line(end * -1, end, Stroke(palette.ink, width));
    return crossed;
}

Figure Studio::Face() const {
    Figure face{100, 56};
    for (const float side : {-1.f, 1.f}) {
        face.Ellipse({side * 38, 8}, {11, 7}, {palette.white.Mixed({255, 255, 255, 0}, 0.6f)});
        face.Ellipse({side * 22, -12}, {8, 10}, {palette.ink});
        // The offset of 2.5 is not mirrored with the side, so both eyes catch the light from the
        // same direction.
        face.Circle({side * 22 + 2.5f, -16}, 3, {palette.white});
    }
    face.Path("M-14 10Q0 26 14 10", Stroke(palette.ink, 6));
    return face;
}

}  // namespace pack
