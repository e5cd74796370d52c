/*
 * Checks pictures by their pixels: a fixture writes small SVG files to a temporary folder,
 * composes expressions as if they came from a file there, and renders them at their natural size.
 * The tests then count patches of colour, probe single points, or compare sizes, names and error
 * messages. Some read the manual, the aliases and the theme by relative path, so the working
 * directory must be the root that holds docs/ and content/.
 */
#include "pack/picture/pictures.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/render/bitmap.h"
#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

using testing::HasSubstr;

constexpr Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Coordinates are not checked, so callers stay within the raster. The bytes are read as unsigned,
// since a plain char may be negative.
Color PixelAt(const Raster& raster, int x, int y) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(raster.rgba.data()) + (y * raster.width + x) * 4;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

/// The number of separate patches of a colour.
int Patches(const Raster& raster, Color color) {
    // Flood fill: each unseen pixel of the colour starts a patch, and everything connected to it
    // is marked before the scan goes on. The match is exact, so the blended pixels at a smooth
    // edge don't count and can't join two patches.
    std::vector<bool> seen(raster.width * raster.height);
    int patches = 0;
    for (int start = 0; start < int(seen.size()); ++start) {
        int area = 0;
        // A list of one pixel, not of `start` zeros: with braces the number is an element. The
        // explicit stack avoids deep recursion on large patches.
        for (std::vector todo{start}; !todo.empty();) {
            const int at = todo.back();
            todo.pop_back();
            // A pixel may be queued by several neighbours, so it is tested when taken out, not
            // when put in.
            if (at < 0 || at >= int(seen.size()) || seen[at]) continue;
            if (PixelAt(raster, at % raster.width, at / raster.width) != color) continue;
            seen[at] = true;
            ++area;
            todo.insert(todo.end(), {at - 1, at + 1, at - raster.width, at + raster.width});
        }
        patches += area > 0;
    }
    return patches;
}

class PicturesTest : public testing::Test {
protected:
    // The radius of 45 leaves a margin of 5 in the box of 100, which keeps neighbouring spots
    // apart for Patches.
    PicturesTest() { Write("spot", R"(<circle cx="50" cy="50" r="45" fill="#f00"/>)"); }

    void Write(const std::string& name, const std::string& body) {
        engine::WriteFile(folder_ / (name + ".svg"), R"(<svg viewBox="0 0 100 100">)" + body + "</svg>");
    }
    // scene.yaml is never written; its path tells where to look for the test's own drawings and
    // appears in error messages.
    Drawing Compose(const std::string& yaml) { return pictures_.Compose(Source::Parse(yaml, folder_ / "scene.yaml")); }
    Raster Draw(const std::string& yaml) {
        const Drawing drawing = Compose(yaml);
        return Render(drawing, int(drawing.width), int(drawing.height));
    }

    engine::TempFolder folder_;
    Pictures pictures_{"."};
};

TEST_F(PicturesTest, TheManualShowsEveryMakerAndItsExamplesDraw) {
    std::vector<std::string> shown{"art"};
    std::istringstream manual(engine::ReadFile("docs/pictures.md"));
    for (std::string line; std::getline(manual, line);) {
        if (!line.starts_with("- {")) continue;
        // "- {dots: 5}" yields the key "dots" and the expression "{dots: 5}". The list starts with
        // "art", so that key needs no example of its own.
        shown.push_back(line.substr(3, line.find(':') - 3));
        // A raster of nothing but zero bytes would be fully transparent, a picture that drew
        // nothing.
        EXPECT_NE(Draw(line.substr(2)).rgba.find_first_not_of('\0'), std::string::npos) << line;
    }
    // A new maker fails here until the manual has an example that starts with its key.
    for (const Maker& maker : Makers()) EXPECT_THAT(shown, testing::Contains(maker.key));
}

TEST_F(PicturesTest, EveryAliasNamesAPicture) {
    const Source aliases = Source::Load("content/theme/aliases.yaml");
    for (const auto& [alias, name] : aliases.Entries()) EXPECT_NO_THROW(pictures_.Compose(name)) << alias;
}

TEST_F(PicturesTest, ShowsAsManyThingsAsItSays) {
    // The range crosses each change of layout: the empty plate, the small patterns, fives from 10,
    // tens from 21, and a third ten frame. Dots stop at 10, the most that MakeDots accepts.
    for (int count = 0; count <= 23; ++count) {
        EXPECT_EQ(Patches(Draw(fmt::format("{{group: spot, count: {}, item: 30}}", count)), kRed), count);
        EXPECT_EQ(Patches(Draw(fmt::format("{{ten_frame: {}, of: spot}}", count)), kRed), count);
        if (count <= 10) EXPECT_EQ(Patches(Draw(fmt::format("{{dots: {}, color: '#ff0000'}}", count)), kRed), count);
    }
    // Crossed things are faded, so only those that are left count.
    for (const auto& [sum, left] : {std::pair{"3+2", 5}, {"5−2", 3}, {"4+3-5=2", 2}, {"6-2+1", 5}, {"3-3", 0}}) {
        EXPECT_EQ(Patches(Draw(fmt::format("{{sum: {}, of: spot}}", sum)), kRed), left) << sum;
    }
}

TEST_F(PicturesTest, TheHourHandMovesWithTheMinutes) {
    const Raster clock = Draw("{clock: '3:30'}");
    const auto at = [&](float radius, float degrees) {
        // The probe assumes the middle of the clock at (200, 200).
        const Point point = Polar(radius, degrees) + Point{200, 200};
        return PixelAt(clock, int(point.x), int(point.y));
    };
    const auto named = [&](const char* name) { return pictures_.ParseColor(Source::Parse(name)); };
    // At half past three the hour hand stands at 3 * 30 + 15 = 105 degrees. White at 90 shows that
    // it has left the three, and the minute hand points straight down.
    EXPECT_EQ(at(70, 105), named("ink"));
    EXPECT_EQ(at(70, 90), named("white"));
    EXPECT_EQ(at(105, 180), named("coral"));
}

TEST_F(PicturesTest, AThingOnTheRulerMeasuresItsLengthWhateverItsMargins) {
    // The bar fills just the part from 30 to 80 of its box, so measuring the box instead of the
    // ink would give a wrong length.
    Write("bar", R"(<rect x="30" y="40" width="50" height="10" fill="#f00"/>)");
    const Raster ruler = Draw("{ruler: 8, unit: 50, holds: bar, length: 4, from: 2}");
    std::vector<int> red;
    for (int x = 0; x < ruler.width; ++x) {
        if (PixelAt(ruler, x, 36) == kRed) red.push_back(x);
    }
    ASSERT_FALSE(red.empty());
    // Zero lies 40 pixels in and a unit is 50, so a length of 4 from 2 runs from 140 to 340.
    EXPECT_NEAR(red.front(), 40 + 2 * 50, 3);
    EXPECT_NEAR(red.back(), 40 + 6 * 50, 3);
}

TEST_F(PicturesTest, OwnDrawingsEmbedOthersAndKeepTheirIdsApart) {
    // Both drawings call their gradient "g". If the ids met in one document, both squares would
    // take the same colour.
    for (const std::string color : {"red", "blue"}) {
        Write(color, fmt::format(R"svg(<linearGradient id="g"><stop stop-color="{}"/></linearGradient>
                                       <rect width="100" height="100" fill="url(#g)"/>)svg",
                                 color));
    }
    // The use inside the comment names a picture that doesn't exist, so the drawing composes only
    // if comments are left alone.
    Write("art/flag", R"svg(<use href="art:red" width="50" height="50"/> <!-- <use href="art:gone"/> -->
                            <use href="art:blue" width="50" height="50" transform="translate(50)"></use>
                            <rect y="50" width="100" height="50" fill="currentColor"/>)svg");
    const Raster flag = Draw("{art: flag, color: '#0000ff80', flip: true}");
    // The flip puts blue on the left, though red was placed there.
    EXPECT_EQ(PixelAt(flag, 25, 25), kBlue);
    EXPECT_EQ(PixelAt(flag, 75, 25), kRed);
    // The given colour replaces currentColor, and its alpha of 0x80 comes back as 128 with the
    // blue still at 255, not premultiplied.
    EXPECT_EQ(PixelAt(flag, 50, 75), (Color{0, 0, 255, 128}));
}

TEST_F(PicturesTest, TheAppReadsThePixelsThatWereDrawn) {
    const Drawing apple = Compose("{art: apple, size: 120}");
    const Raster drawn = Render(apple, int(apple.width), int(apple.height));
    const engine::Bitmap read = engine::Bitmap::Decode(RenderPng(apple), "apple.png");
    ASSERT_EQ(std::tie(read.width, read.height), std::tie(drawn.width, drawn.height));
    // Compares every byte, so the PNG must lose nothing and the decoder must use the same channel
    // order.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(read.pixels.data()), read.pixels.size() * 4), drawn.rgba);
}

TEST_F(PicturesTest, SizesAndNineSliceBorders) {
    // The layers case shows that a figure stays centred on its origin: a spot moved down by 30
    // reaches 80 below it, so the height is 160. A card's border follows its radius but stays
    // below half its height, 29 of 60, and is 0 once the card holds something.
    const struct {
        const char* expression;
        float width, height, border;
    } cases[] = {
        {"apple", 200, 200, 0},
        {"{note: 5, size: 100}", 100, 50, 0},
        {"{art: apple, size: [300, 100], pad: 5}", 310, 110, 0},
        {"{note: 5, rotate: 90}", 200, 400, 0},
        {"{layers: [spot, {art: spot, at: [0, 30]}]}", 100, 160, 0},
        {"{card: cream, size: [300, 200], radius: 30}", 300, 200, 40},
        {"{card: cream, size: [300, 60], radius: 99}", 300, 60, 29},
        {"{card: cream, size: [300, 200], holds: apple}", 300, 200, 0},
        {"{bubble: cream, size: [500, 200]}", 500, 200, 0},
    };
    for (const auto& [expression, width, height, border] : cases) {
        const Drawing drawing = Compose(expression);
        // The name must repeat the expression exactly, so the cases have to be written in the
        // spacing that Flow() produces.
        EXPECT_EQ(drawing.name, expression);
        EXPECT_EQ(std::tie(drawing.width, drawing.height, drawing.border), std::tie(width, height, border))
            << expression;
    }
}

TEST_F(PicturesTest, MistakesNameTheirLineAndTheRemedy) {
    // A drawing that uses itself must end in an error that names its file, not in endless
    // recursion.
    Write("loop", R"(<use href="art:loop"/>)");
    const std::pair<std::string, const char*> cases[] = {
        {"bananna", "nearest are banana"},
        {"loop", "loop.svg"},
        {"{count: 3}", "needs one of: art"},
        {"{group: apple, cuont: 3}", "no option cuont"},
        {"{group: apple, count: 3, crossed: 4}", "from 0 to 3"},
        {"{card: beige}", "no colour named beige"},
        {"{text: 好😀}", "no character 😀"},
        {"{sum: 3+2=6, of: apple}", "must end in =5"},
        {"{sum: 2-3, of: apple}", "more than there is"},
        {"{sum: 2+, of: apple}", "expected a sum"},
        {"{bond: [5, 2, 2]}", "do not make the whole"},
        {"{clock: '3:75'}", "expected a time"},
        {"{shape: blob}", "not one of: circle"},
        {"{ruler: 5, holds: fish, length: 6}", "within the ruler"},
    };
    for (const auto& [expression, message] : cases) {
        // Each expression is put on the second line, below "row:", so the message has to carry the
        // line of the mistake and not that of the document's start.
        EXPECT_THAT([&] { Compose("row:\n  - " + expression); }, testing::ThrowsMessage<engine::Error>(testing::AllOf(
                                                                     HasSubstr("scene.yaml:2"), HasSubstr(message))));
    }
}

}  // namespace
}  // namespace pack
