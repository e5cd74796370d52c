/*
 * Composes the pictures of a lesson video by writing small YAML descriptions and handing them to
 * Thing. The templates hold the fixed style; With adds the script's own words, colours and
 * pictures, and nests one picture in another. Each template is tied to a place in the script, so
 * that a mistake is reported there.
 */
#include "pack/video/props.h"

#include "pack/voice/voice.h"

namespace pack {
namespace {

/// A picture expression of our own that counts as written at `where`.
Source Expression(const Source& where, const std::string& yaml) { return where.MakeMap(Source::Parse(yaml).Entries()); }

// Sizes are rounded to whole numbers. With no options the text ends in a comma, as in {size: [900,
// 300], }, which YAML allows.
Source Sized(const Source& where, std::string_view options, Point size) {
    return Expression(where, fmt::format("{{size: [{:.0f}, {:.0f}], {}}}", size.x, size.y, options));
}

}  // namespace

Drawing Props::Backdrop(const Source& name) const {
    Drawing backdrop = Thing(name);
    if (backdrop.width != 1920 || backdrop.height != 1080)
        name.Fail("a backdrop is 1920 x 1080; {} is not", name.Flow());
    return backdrop;
}

Drawing Props::Teacher(const Source& where, bool talking) const {
    return Thing(where.MakeScalar(talking ? "teacher_talk" : "teacher"));
}

Drawing Props::TitleCard(const Source& title, const Source& picture) const {
    std::vector parts{Expression(title, "{font: 130}").With("text", title.MakeScalar(WordsOf(title)))};
    // In front of the words, so the picture opens the column; without one the title stands alone.
    if (picture) parts.insert(parts.begin(), Sized(picture, "", {900, 300}).With("art", picture));
    const Source column = Expression(title, "{gap: 30, pad: [70, 30]}").With("column", title.MakeList(parts));
    return Thing(Expression(title, "{card: cream, radius: 64, stroke: sun, width: 14}").With("holds", column));
}

Drawing Props::Caption(const Source& line) const {
    const Source text = Expression(line, "{font: 54}").With("text", line.MakeScalar(WordsOf(line)));
    // The text is composed once just to learn its width: 600 wide gives a pill of 690 x 104.
    const Source pill = Sized(line, "card: cream, radius: 60, shadow: 8", {Thing(text).width + 90, 104});
    return Thing(pill.With("holds", text));
}

Drawing Props::Plate(const Source& color, Point size) const {
    return Thing(Sized(color, "", size).With("card", color));
}

Drawing Props::Ring(const Source& color, Point size) const {
    return Thing(Sized(color, "width: 12", size).With("ring", color));
}

Drawing Props::Glow(const Source& where, Point size) const {
    return Thing(Sized(where, "card: pale_sun, stroke: sun, width: 5, radius: 30, shadow: 0", size));
}

Drawing Props::Badge(const Source& where, int number) const {
    const Source numeral = Expression(where, fmt::format("{{text: {}, font: 50, color: white}}", number));
    return Thing(Sized(where, "card: ink, stroke: white, width: 5, shadow: 0", {76, 76}).With("holds", numeral));
}

Drawing Props::Hand(const Source& where) const { return Thing(where.MakeScalar("hand")); }

// Changes only the size: 200 x 100 at 1.5 becomes 300 x 150.
Drawing Scaled(Drawing drawing, float factor) {
    drawing.width *= factor;
    drawing.height *= factor;
    return drawing;
}

}  // namespace pack
