// Play money: its colours follow the real coins and notes, and its values are large enough to read from a sofa.
#include <cmath>
#include <cstdlib>
#include <map>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// The number is kept as text because it is compared and looked up as text.
struct Amount {
    std::string number, unit;
};

/// "5角" or "2元". A bare number is yuan, and a bare 0.5 is 5角.
Amount ReadAmount(const Source& value) {
    const std::string& text = value.Text();
    char* rest = nullptr;
    // strtof stops at the first character that is not part of the number, and `rest` then points
    // to the unit. Text without a number gives 0, which is refused below.
    const float number = std::strtof(text.c_str(), &rest);
    const std::string unit = rest;
    if (!(number > 0) || !(unit.empty() || unit == "元" || unit == "角" || unit == "分")) {
        value.Fail("expected an amount such as 5角 or 10元, found {}", text);
    }
    // A bare 0.5 becomes 5 and 角, while 0.5元 keeps its unit. The {:g} drops trailing zeros, so 5.0
    // is written as 5 and still matches the coin and note that are known by "5".
    if (unit.empty() && number < 1) return {fmt::format("{:g}", number * 10), "角"};
    return {fmt::format("{:g}", number), unit.empty() ? "元" : unit};
}

Figure Value(const Studio& studio, const Amount& amount, float font, Color color) {
    const Figure number = studio.Text(amount.number, font, color);
    Figure unit = studio.Text(amount.unit, font * 0.55f, color);
    // Row lines up the bottoms of the boxes, and the text is in the middle of its box, so it rises
    // by half of what is added: about 12 pixels at font 108.
    unit.height += font * 0.22f;  // Lifts it to the numeral's baseline.
    return Row({number, unit}, 0, 1);
}

Color NoteColor(const Palette& palette, const Amount& amount) {
    const std::map<std::string, Color> colors = {
        {"1元", palette.leaf.Mixed(palette.sun, 0.45f)},
        {"5元", palette.grape},
        {"10元", palette.sky},
        {"20元", palette.wood},
        {"50元", palette.leaf.Mixed(palette.sky, 0.2f)},
        {"100元", palette.coral},
    };
    const auto found = colors.find(amount.number + amount.unit);
    // Amounts outside the table, among them all in 角 and 分, get orange.
    return found == colors.end() ? palette.orange : found->second;
}

}  // namespace

Figure MakeCoin(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Amount amount = ReadAmount(value);
    // Brass is for the 5 in 角 or 分; 5元 is silver like the rest.
    const bool yuan = amount.unit == "元", brass = amount.number == "5" && !yuan;
    const Color silver = palette.mist.Mixed(palette.sky, 0.1f);
    const Color metal = palette.Parse(options["color"], brass ? palette.sun : silver);
    const Color edge = brass ? metal.Mixed(palette.wood, 0.8f) : palette.Darker(metal, 0.3f);

    Figure coin{200, 200};
    coin.Circle({}, 96, {metal, edge, 7});
    for (int notch = 0; notch < 360; notch += 10) coin.Line(Polar(86, notch), Polar(93, notch), Stroke(edge, 2.5f));
    coin.Circle({}, 78, {palette.Lighter(metal, 0.55f), edge, 3});
    // Within only shrinks, so a short value keeps its font and a long one still fits inside the
    // inner circle.
    coin.Add(Value(studio, amount, 108, palette.ink).Within({128, 150}), {0, -2});
    // Size helps to tell the coins apart: yuan are 200 wide, brass coins 176 and the others 156.
    return coin.Scaled(yuan ? 1 : brass ? 0.88f : 0.78f);
}

Figure MakeNote(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Amount amount = ReadAmount(value);
    const Color color = palette.Parse(options["color"], NoteColor(palette, amount));
    const Color pale = palette.Lighter(color, 0.72f);

    Figure note{400, 200};
    // The outline adds 5 to the box, which fills the figure's 400 by 200 exactly.
    note.Box({}, {395, 195}, 18, {color, palette.Darker(color, 0.25f), 5});
    note.Box({}, {366, 166}, 10, Stroke(pale, 3));
    note.Box({-52, 0}, {236, 138}, 28, {pale});
    note.Add(Value(studio, amount, 120, palette.Darker(color, 0.72f)).Within({216, 150}), {-52, 0});
    const Point flower{124, 0};
    // Six petals, 60 degrees apart; the centre is drawn last and covers where they meet.
    for (int petal = 0; petal < 360; petal += 60) note.Circle(flower + Polar(29, petal), 18, {pale});
    note.Circle(flower, 17, {palette.sun, color, 4});
    return note;
}

}  // namespace pack
