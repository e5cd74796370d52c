// The classroom's models of a number: bonds, ten frames, sticks, the number line and dice.
#include <algorithm>
#include <cmath>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// The 19 by 216 box with its 3 wide outline just fills the 22 by 220 figure, so sticks set side by
// side keep true gaps.
Figure Stick(const Palette& palette) {
    Figure stick{22, 220};
    stick.Box({}, {19, 216}, 9, {palette.sun, palette.sun.Mixed(palette.wood, 0.9f), 3});
    return stick;
}

// The negative gap makes the ten sticks overlap. The width grows by 8 before the band is drawn
// from it, so the band stands out a little past the outer sticks; the knot comes last and covers
// the point where both bow loops meet.
Figure Bundle(const Palette& palette) {
    Figure bundle = Row(std::vector(10, Stick(palette)), -9);
    bundle.width += 8;
    bundle.Box({}, {bundle.width, 28}, 10, {palette.coral});
    for (const float side : {-1.f, 1.f}) {
        bundle.Polygon({{}, {side * 30, -20}, {side * 30, 20}}, {palette.coral, palette.white, 4});
    }
    bundle.Circle({}, 10, {palette.coral, palette.white, 4});
    return bundle;
}

/// An arc over the number line that ends in an arrowhead.
void DrawHop(Figure& line, float from, float to, Color color) {
    // Longer hops rise higher, up to a limit: a hop of 110 rises 50 + 22 = 72, and from 400 on the
    // rise stays at 130. A quadratic curve climbs just half way to its control point, so the
    // highest arc peaks at -24 - 65 = -89. MakeNumberLine crops at -96 and relies on this.
    const float rise = std::min(50 + std::abs(to - from) * 0.2f, 130.f);
    const Point end{to, -24}, bend{(from + to) / 2, -24 - rise};
    line.Path(fmt::format("M{:g} -24Q{:g} {:g} {:g} -24", from, bend.x, bend.y, to), Stroke(color, 7));
    // A quadratic curve arrives along the line from its control point, so the arrowhead lies along
    // `away`. Its length is never zero, even when `from` equals `to`, because the bend is at least
    // 50 above the end.
    const Point away = bend - end;
    // `back` is 18 long and points from the tip to the base; `wing` is `back` turned a quarter and
    // shortened to about 10, half the width of the base.
    const Point back = away * (18 / std::hypot(away.x, away.y)), wing{back.y * 0.55f, back.x * -0.55f};
    line.Polygon({end, end + back + wing, end + back - wing}, Soft(color, 3));
}

}  // namespace

Figure MakeBond(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const std::vector<Source>& numbers = value.Items();
    if (numbers.size() != 3) value.Fail("a bond is [whole, part, part], found {}", value.Flow());
    // Both signs stand for an unknown number; below, "?" is drawn in its circle and "_" leaves the
    // circle blank.
    const auto known = [](const Source& number) { return number.Text() != "?" && number.Text() != "_"; };
    // The sum is checked when all three numbers are known: [5, 2, 2] fails, while [5, 2, ?]
    // passes. The order of the test matters, since Int() must not be asked of an unknown sign.
    if (std::ranges::all_of(numbers, known) && numbers[0].Int() != numbers[1].Int() + numbers[2].Int()) {
        value.Fail("the parts of {} do not make the whole", value.Flow());
    }

    const Point places[] = {{0, -105}, {-115, 105}, {115, 105}};
    const Color colors[] = {palette.sun, palette.coral, palette.leaf};
    Figure bond{400, 380};
    // The lines run from centre to centre, so they are drawn first and the circles cover their
    // ends.
    for (const int part : {1, 2}) bond.Line(places[0], places[part], Stroke(palette.slate, 10));
    for (int i = 0; i < 3; ++i) {
        const Source& number = numbers[i];
        bond.Circle(places[i], 79,
                    known(number) ? Paint{palette.Lighter(colors[i], 0.7f), colors[i], 9}
                                  : Paint{palette.white, palette.sky, 7, true});
        if (known(number) && options["of"]) {
            // A counted picture goes back through the studio as a {group, count} expression, so it
            // obeys the same limits and patterns as a group written by hand. The 118 by 108 limit
            // has a half diagonal of about 80, which matches the circle's radius of 79.
            const Source group = options.MakeMap({{"group", options["of"]}, {"count", number}});
            bond.Add(studio.Draw(group).Scaled(0.55f).Within({118, 108}), places[i]);
        } else if (number.Text() != "_") {
            bond.Add(studio.Symbol(number.Text(), 100), places[i]);
        }
    }
    return bond;
}

Figure MakeTenFrame(const Studio& studio, const Source& value, const Source& options) {
    constexpr float kCell = 90;
    const Palette& palette = studio.palette;
    const Color colors[] = {palette.Parse(options["color"], palette.coral), palette.sky, palette.leaf};
    // Each part takes its own colour, or its own kind when `of` is given, and both lists start
    // again when they run out.
    const std::vector<Source> parts = ReadOneOrMore(value), kinds = ReadOneOrMore(options["of"]);
    std::vector<Figure> counters;
    for (size_t part = 0; part < parts.size(); ++part) {
        Figure counter{76, 76};
        if (kinds.empty()) {
            counter.Circle({}, 32, {colors[part % std::size(colors)]});
        } else {
            counter = studio.Draw(kinds[part % kinds.size()]).Fitted({76, 76});
        }
        // The parts run on without a break: [7, 5] puts seven counters of the first part and three
        // of the second in the first frame, and the last two in the next.
        counters.insert(counters.end(), ReadInt(parts[part], 0, 100), counter);
    }
    const int count = int(counters.size());
    // Crossing takes from the end, whichever part the counters belong to: 8 with 3 crossed marks
    // indices 5, 6 and 7.
    for (int i = count - ReadCrossed(options["crossed"], count); i < count; ++i)
        counters[i] = studio.Crossed(counters[i]);

    Figure empty{5 * kCell + 8, 2 * kCell + 8};
    empty.Box({}, {5 * kCell, 2 * kCell}, 18, {palette.white, palette.slate, 7});
    empty.Line({-2.5f * kCell, 0}, {2.5f * kCell, 0}, Stroke(palette.slate, 4));
    for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f})
        empty.Line({x * kCell, -kCell}, {x * kCell, kCell}, Stroke(palette.slate, 4));
    // Rounds up to whole frames, so 10 needs one and 11 needs two; a count of 0 still shows one
    // empty frame.
    std::vector frames(std::max(1, (count + 9) / 10), empty);
    // Places are measured from the middle of the frame. Counter 7 has column 7 % 5 = 2 and row 7 %
    // 10 / 5 = 1, which gives x = 0 and y = 45.
    for (int i = 0; i < count; ++i) frames[i / 10].Add(counters[i], {(i % 5 - 2) * kCell, (i % 10 / 5 - 0.5f) * kCell});
    return Column(frames, 20);
}

Figure MakeSticks(const Studio& studio, const Source& value, const Source& options) {
    const std::vector<Source> numbers = ReadOneOrMore(value);
    if (numbers.size() != 1 && numbers.size() != 2) value.Fail("sticks takes a number, or [bundles, ones]");
    const int last = ReadInt(numbers.back(), 0, 100);
    // A single number is split at its tens, so 23 is 2 bundles and 3 ones. A pair is taken as it
    // stands, so [1, 13] keeps thirteen loose sticks.
    const int tens = numbers.size() == 2 ? ReadInt(numbers[0], 0, 10) : last / 10;
    const int ones = numbers.size() == 2 ? last : last % 10;

    const int crossed = ReadCrossed(options["crossed"], tens * 10 + ones);
    // Whole bundles are crossed first and the rest must come from the loose sticks. 23 with 12
    // crossed loses one bundle and two ones; with 5 crossed it fails, since 3 ones are too few,
    // but [1, 13] can give them.
    const int crossed_tens = std::min(tens, crossed / 10), crossed_ones = crossed - crossed_tens * 10;
    if (crossed_ones > ones)
        value.Fail("too few loose sticks to take {} away; untie a bundle: [bundles, ones]", crossed);

    const Figure bundle = Bundle(studio.palette), stick = Stick(studio.palette);
    std::vector parts(tens - crossed_tens, bundle);
    // resize() fills just the new places, so the crossed bundles stand after the whole ones.
    parts.resize(tens, studio.Crossed(bundle));
    Figure taken = stick.Grouped(R"(opacity="0.4")");
    // The strike is added after the fading, so it keeps its full strength over the pale stick.
    taken.Line({-14, 22}, {14, -22}, Stroke(studio.palette.ink, 7));
    // Loose sticks stand in fives with extra room after each: 7 makes a row of five and a row of
    // two. The crossed ones are the last, counted over all the rows.
    for (int first = 0; first < ones; first += 5) {
        std::vector<Figure> five;
        for (int i = first; i < std::min(first + 5, ones); ++i) five.push_back(i < ones - crossed_ones ? stick : taken);
        Figure row = Row(five, 14);
        row.width += 16;
        parts.push_back(row);
    }
    return Row(parts, 22);
}

Figure MakeNumberLine(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    if (value.Items().size() != 2) value.Fail("a number line is [from, to], found {}", value.Flow());
    // The upper bound is read against the lower one, so the line has at least one step and at most
    // a hundred.
    const int from = value.Items()[0].Int(), to = ReadInt(value.Items()[1], from + 1, from + 100);
    // Lines of more than 12 steps are set closer. The label size follows the unit, 63.8 for 110
    // and about 45 for 78, and stops growing at 64.
    const float unit = options["unit"].Number(to - from > 12 ? 78 : 110), font = std::min(unit * 0.58f, 64.f);
    const auto read = [&](const char* key) {
        std::vector<int> numbers;
        for (const Source& number : ReadOneOrMore(options[key])) numbers.push_back(ReadInt(number, from, to));
        return numbers;
    };
    const std::vector<int> marks = read("mark"), hidden = read("hide"), hops = read("hops");

    Figure line;
    // A number sits at number * unit, so a line that begins at 20 is drawn far to the right of the
    // origin; the crop at the end takes its bounds from the same `start` and `end`.
    const float start = (from - 0.5f) * unit, end = (to + 0.6f) * unit, label_y = 30 + font * 0.8f;
    line.Line({start, 0}, {end, 0}, Stroke(palette.ink, 8));
    line.Polygon({{end + 14, 0}, {end - 8, -13}, {end - 8, 13}}, Soft(palette.ink, 3));
    for (int number = from; number <= to; ++number) {
        const float x = number * unit;
        line.Line({x, -14}, {x, 14}, Stroke(palette.ink, 6));
        // The marks go down before the label, so that the number, or the sign that hides it, stays
        // readable on top of the disc.
        if (std::ranges::count(marks, number)) {
            line.Circle({x, 0}, 17, {palette.coral, palette.white, 4});
            line.Circle({x, label_y}, font * 0.78f, {palette.sun});
        }
        if (std::ranges::count(hidden, number)) {
            line.Add(studio.Symbol("_", font * 1.4f), {x, label_y});
            line.Add(studio.Symbol("?", font * 0.85f), {x, label_y});
        } else {
            line.Add(studio.Text(std::to_string(number), font, palette.ink), {x, label_y});
        }
    }
    // Hops are the places visited, not lengths: [2, 5, 4] draws one arc from 2 to 5 and one back
    // from 5 to 4 in the other colour.
    for (size_t i = 1; i < hops.size(); ++i) {
        DrawHop(line, hops[i - 1] * unit, hops[i] * unit, hops[i] > hops[i - 1] ? palette.leaf : palette.coral);
    }
    // Without hops the top edge needs to clear just the mark, whose radius of 17 and outline reach
    // 19. The bottom edge lies a little below the label's disc, at 0.82 of the font against 0.78.
    return line.Cropped({start - 6, hops.empty() ? -22.f : -96.f}, {end + 20, label_y + font * 0.82f});
}

Figure MakeDots(const Studio& studio, const Source& value, const Source& options) {
    // Three rows of three places, read from the top left.
    constexpr std::string_view kPatterns[] = {"",          "    o",     "  o   o",   "  o o o",   "o o   o o",
                                              "o o o o o", "o oo oo o", "o ooooo o", "oooo oooo", "ooooooooo"};
    const Palette& palette = studio.palette;
    const int count = ReadInt(value, 0, 10);
    const Paint dot{palette.Parse(options["color"], palette.coral)};
    Figure die{200, 200};
    die.Box({}, {193, 193}, 38, {palette.white, palette.mist, 7});
    // The patterns end at nine, so ten must be drawn and returned here, as two rows of five,
    // before the table is indexed.
    if (count == 10) {
        for (int i = 0; i < count; ++i) die.Circle({(i % 5 - 2) * 34.f, (i / 5 - 0.5f) * 52}, 14.5f, dot);
        return die;
    }
    // Index i is column i % 3 and row i / 3, so 4 is the centre. A pattern may stop after its last
    // dot, as the loop follows its own length.
    for (int i = 0; i < int(kPatterns[count].size()); ++i) {
        if (kPatterns[count][i] == 'o') die.Circle({(i % 3 - 1) * 52.f, (i / 3 - 1) * 52.f}, count == 1 ? 30 : 20, dot);
    }
    return die;
}

}  // namespace pack
