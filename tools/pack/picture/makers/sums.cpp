// Things to count, and sums shown as things or as numerals.
#include <algorithm>
#include <cctype>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// The default side of a thing, and the size for which the plate and the symbols are designed;
// other sizes scale from it.
constexpr float kItem = 120;
constexpr int kMostThings = 100;

/// Small numbers make the patterns that are known at a glance; larger ones stand in fives, then in tens.
int ColumnsFor(int count) {
    // Indexed by the count: 4 stands two by two, 6 in rows of three, 9 in rows of five. From 10 to
    // 20 there are 5 columns, and beyond that 10.
    constexpr int kPatterns[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 5};
    return count < 10 ? kPatterns[count] : count <= 20 ? 5 : 10;
}

Figure EmptyPlate(const Palette& palette, float item) {
    Figure plate{180, 120};
    plate.Ellipse({0, 18}, {86, 36}, {palette.shadow});
    plate.Ellipse({0, 8}, {86, 38}, {palette.white, palette.Lighter(palette.sky, 0.3f), 6});
    plate.Ellipse({0, 10}, {54, 20}, {palette.Lighter(palette.sky, 0.8f)});
    return plate.Scaled(item / kItem);
}

// The defaults of `columns` and `gap` are worked out from `count` and `thing`, so those must be
// declared first. They are set once; a later change of `count` would not update them.
struct Group {
    Figure thing;
    int count = 0;
    int crossed = 0;
    int columns = ColumnsFor(count);
    float gap = thing.width * 0.04f;

    Figure Draw(const Studio& studio) const {
        if (count == 0) return EmptyPlate(studio.palette, std::max(thing.width, thing.height));
        // Crossed things come last. `crossed` may not exceed `count`, or the size would be
        // negative; both makers keep to that.
        std::vector<Figure> things(count - crossed, thing);
        things.resize(count, studio.Crossed(thing));
        const float align = count > 10 ? -1 : 0;
        // Only more than ten things in five columns are split further: 13 becomes a block of ten
        // and one of three.
        if (count <= 10 || columns != 5) return Rows(things, columns, gap, align);

        // Each ten stands a little apart.
        std::vector<Figure> tens;
        for (int first = 0; first < count; first += 10) {
            tens.push_back(Rows({things.begin() + first, things.begin() + std::min(first + 10, count)}, 5, gap, align));
        }
        return Column(tens, gap + thing.height * 0.22f, align);
    }
};

Figure DrawThing(const Studio& studio, const Source& thing, const Source& options) {
    return studio.Draw(thing).Fitted(ReadSize(options["item"], {kItem, kItem}));
}

// The first character is enough, because Tokens never mixes digits with anything else and makes no
// empty token.
bool IsNumber(const std::string& token) { return std::isdigit(uint8_t(token[0])); }

/// Numbers, single signs, and runs of anything else, such as a unit.
std::vector<std::string> Tokens(std::string text) {
    // The typographic minus takes several bytes, and the loop below goes byte by byte and would
    // take it for a word.
    ReplaceAll(text, "−", "-");
    enum class Kind { Digit, Sign, Word };
    std::vector<std::string> tokens;
    Kind last = Kind::Sign;
    for (const char letter : text) {
        const bool is_sign = std::string_view("+-=<>?_ ").find(letter) != std::string_view::npos;
        const Kind kind = is_sign ? Kind::Sign : std::isdigit(uint8_t(letter)) ? Kind::Digit : Kind::Word;
        // A space makes no token but ends the one before, so "1 2" stays two numbers. `last`
        // starts as Sign, so the first letter opens a token and back() is never called on an empty
        // list.
        if (letter != ' ') (is_sign || kind != last ? tokens.emplace_back() : tokens.back()) += letter;
        last = kind;
    }
    return tokens;
}

}  // namespace

Figure MakeGroup(const Studio& studio, const Source& value, const Source& options) {
    Group group{DrawThing(studio, value, options), ReadInt(options.Required("count"), 0, kMostThings)};
    group.crossed = ReadCrossed(options["crossed"], group.count);
    if (options["columns"]) group.columns = ReadInt(options["columns"], 1, kMostThings);
    group.gap = options["gap"].Number(group.gap);
    // An empty plate must not be turned over, so a count of 0 leaves before the pile.
    if (!options["pile"].Bool(false) || group.count == 0) return group.Draw(studio);

    // A pile is the same rows upside down, with each thing turned upright again.
    group.thing = group.thing.Rotated(180);
    // Five things, three over two, become two over three. The crossed ones, last in the rows, end
    // up at the top.
    return group.Draw(studio).Rotated(180);
}

Figure MakeSum(const Studio& studio, const Source& value, const Source& options) {
    const std::vector<Source> kinds = ReadOneOrMore(options.Required("of"));
    if (kinds.empty()) options.Fail("of needs a picture");
    // The added plus gives the first number a sign too, so the loop can read pairs: "5-2=?"
    // becomes + 5, - 2, and then the equals sign.
    const std::vector<std::string> tokens = Tokens("+" + value.Text());
    const auto equals = std::ranges::find(tokens, "=");

    std::vector<Group> groups;
    int total = 0;
    for (auto sign = tokens.begin(); sign != equals; sign += 2) {
        // The test for a missing number comes first, as it keeps sign[1] and the step of two
        // within the tokens. Two digits at most also keep std::stoi in range.
        if (sign + 1 == equals || !IsNumber(sign[1]) || sign[1].size() > 2 || (*sign != "+" && *sign != "-")) {
            value.Fail("expected a sum such as 3+2, 5-2 or 4+3-2=?, found {}", value.Text());
        }
        int number = std::stoi(sign[1]);
        total += *sign == "+" ? number : -number;
        // This check also bounds the walk below: when the total is not negative, the groups so far
        // hold enough uncrossed things.
        if (total < 0) value.Fail("{} takes away more than there is", value.Text());
        if (*sign == "+") {
            groups.push_back({DrawThing(studio, kinds[groups.size() % kinds.size()], options), number});
            continue;
        }
        // Takes from the latest group first: 4+3-5 crosses all of the 3 and then two of the 4.
        for (auto group = groups.rbegin(); number > 0; ++group) {
            const int taken = std::min(number, group->count - group->crossed);
            group->crossed += taken;
            number -= taken;
        }
    }

    const float font = ReadSize(options["item"], {kItem, kItem}).y * kSymbolFont / kItem;
    std::vector<Figure> parts;
    for (const Group& group : groups) {
        // Subtraction has no sign of its own in the picture; it shows as crossed things.
        if (!parts.empty()) parts.push_back(studio.Symbol("+", font));
        parts.push_back(group.Draw(studio));
    }
    if (equals != tokens.end()) {
        // Anything but exactly one token after the equals sign leaves the answer empty, which the
        // next test refuses.
        const std::string answer = tokens.end() - equals == 2 ? tokens.back() : "";
        if (answer != "?" && answer != "_" && answer != std::to_string(total)) {
            value.Fail("{} must end in ={}, =? or =_", value.Text(), total);
        }
        parts.push_back(studio.Symbol("=", font));
        parts.push_back(studio.Symbol(answer, font));
    }
    return Row(parts, font * 0.2f);
}

Figure MakeEquation(const Studio& studio, const Source& value, const Source& options) {
    const float font = options["font"].Number(kSymbolFont);
    std::vector<Figure> parts;
    for (const std::string& token : Tokens(value.Text())) parts.push_back(studio.Symbol(token, font));
    return Row(parts, font * 0.14f);
}

}  // namespace pack
