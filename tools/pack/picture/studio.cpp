#include "pack/picture/studio.h"

#include <algorithm>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

constexpr std::string_view kCommonOptions = "size color flip rotate opacity silhouette crossed pad";

bool Lists(std::string_view words, std::string_view word) {
    return fmt::format(" {} ", words).find(fmt::format(" {} ", word)) != std::string::npos;
}

const Maker& MakerOf(const Source& expression) {
    for (const auto& entry : expression.Entries()) {
        const auto maker = std::ranges::find(Makers(), entry.first, &Maker::key);
        if (maker != Makers().end()) return *maker;
    }
    std::string keys;
    for (const Maker& maker : Makers()) keys += fmt::format(" {}", maker.key);
    expression.Fail("{} is no picture; it needs one of:{}", expression.Flow(), keys);
}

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
    const bool keeps_scale = options["item"] || options["font"];
    Figure resized = keeps_scale ? figure.Within(box) : figure.Fitted(box);
    if (options["size"].IsList()) {
        resized.width = box.x;
        resized.height = box.y;
    }
    return resized;
}

}  // namespace

Studio::Studio(const std::string& root) : palette(root + "/content/theme/palette.yaml"), gallery(root, palette) {}

Figure Studio::Draw(const Source& expression) const try {
    if (!expression.IsMap()) return DrawBare(expression);

    const Maker& maker = MakerOf(expression);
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
    expression.Fail("the font has no character {}", missing.character);
}

Figure Studio::DrawBare(const Source& word) const {
    const std::string& text = word.Text();
    const bool is_name = std::ranges::any_of(text, [](char letter) { return letter >= 'a' && letter <= 'z'; });
    return is_name ? gallery.Find(word) : Symbol(text, kSymbolFont);
}

Figure Studio::Finish(Figure figure, const Source& options) const {
    if (options["color"]) figure = figure.Colored(palette.Parse(options["color"]));
    if (options["silhouette"]) figure = Silhouette(figure, palette.Parse(options["silhouette"]));
    if (options["flip"].Bool(false)) figure = figure.Grouped(R"svg(transform="scale(-1 1)")svg");
    if (options["size"]) figure = Resized(figure, options);
    if (options["rotate"]) figure = figure.Rotated(options["rotate"].Number());
    if (options["crossed"].Bool(false)) figure = Crossed(figure);
    if (options["opacity"]) figure = figure.Grouped(fmt::format(R"(opacity="{:g}")", options["opacity"].Number()));
    const Point pad = ReadPoint(options["pad"]);
    figure.width += 2 * pad.x;
    figure.height += 2 * pad.y;
    if (figure.border > 0) figure.border += std::max(pad.x, pad.y);
    return figure;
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
    if (symbol == "-") symbol = "−";
    return Text(symbol, font, Lists("+ − = > <", symbol) ? palette.coral : palette.ink);
}

Figure Studio::Crossed(const Figure& figure) const {
    Figure crossed = figure.Grouped(R"(opacity="0.4")");
    const Point end{figure.width * 0.38f, -figure.height * 0.38f};
    const float width = std::min(figure.width, figure.height) * 0.07f;
    crossed.Line(end * -1, end, Stroke(palette.white, width * 1.7f));
    crossed.Line(end * -1, end, Stroke(palette.ink, width));
    return crossed;
}

}  // namespace pack
