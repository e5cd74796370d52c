/*
 * Draws single components and checks the result, either as pixels of a rasterized screen or as
 * quads in the draw list. Line breaking is tested directly on Font::Wrap. The fixture's one
 * square, 100 pixels wide and in the middle of the screen, carries the component under test.
 */
#include "engine/animation/sparkles.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/outline.h"
#include "engine/ui/polyline.h"

namespace engine {
namespace {

using namespace testing;

constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255};

class GraphicsTest : public EngineTest {
protected:
    /// What the screen shows at points measured from its middle.
    static std::vector<Pixel> PixelsAt(const std::vector<glm::ivec2>& points) {
        const Bitmap screen = Rasterize(DrawWorld());
        std::vector<Pixel> pixels;
        // Bitmap rows run downwards while y points up, hence the minus: (0, 0) reads column 960 of
        // row 539.
        for (const auto point : points) pixels.push_back(screen.At(960 + point.x, 539 - point.y));
        return pixels;
    }

    const Ref<Node> node = Square("node");
};

TEST_F(GraphicsTest, TextWrapsBetweenCharactersAndWordsButNotBeforePunctuation) {
    EXPECT_THAT(Font::Wrap(U"一二三四五", 10, 30), ElementsAre(U"一二三", U"四五"));
    // At size 10, three characters fill a width of 30. The full stop may not open a line, so it
    // takes 三 along.
    EXPECT_THAT(Font::Wrap(U"一二三。四", 10, 30), ElementsAre(U"一二", U"三。四"));
    EXPECT_THAT(Font::Wrap(U"一\n\n二", 10, 30), ElementsAre(U"一", U"", U"二"));
    EXPECT_THAT(Font::Wrap(U"一二1234", 10, 30), ElementsAre(U"一二", U"1234"));
    EXPECT_THAT(Font::Wrap(U"1234 一", 10, 1), ElementsAre(U"1234", U"一"));
}

TEST_F(GraphicsTest, LongTextShrinksToItsRectangle) {
    node->Add<Text>().text = "数一数，图里一共有几个苹果？";
    const DrawList lines = DrawWorld();
    ASSERT_GT(lines.size(), 1);
    for (const Quad& line : lines) {
        const Rect area = line.placement.Bounds({{0, 0}, {1, 1}});
        EXPECT_LE(area.Size().x, 101);
        EXPECT_TRUE(ScreenRect(*node).Contains(area.Center()));
    }
}

TEST_F(GraphicsTest, AnOutlineFollowsTheDrawingAndLeavesItUncovered) {
    Bitmap left_half(100, 100);
    for (int y = 0; y < 100; ++y) std::fill_n(&left_half.At(0, y), 50, kWhite);
    node->Add<Image>().picture = Picture::FromBitmap(left_half, "left half");
    node->Add<Outline>().color = {1, 0, 0, 1};
    // The picture's right half is empty, so its outline runs down the middle: red at 3, and
    // nothing at 52, just outside the rectangle.
    EXPECT_THAT(PixelsAt({{-58, 0}, {-54, 0}, {-2, 0}, {3, 0}, {8, 0}, {52, 0}}),
                ElementsAre(kBlack, kRed, kWhite, kRed, kBlack, kBlack));
}

TEST_F(GraphicsTest, APolylineJoinsItsPointsAtItsWidth) {
    node->Add<Polyline>().points = {{0, 0}, {100, 0}, {100, 0}, {200, 100}};
    EXPECT_THAT(PixelsAt({{-3, 0}, {50, 3}, {50, 8}, {150, 50}, {100, 50}}),
                ElementsAre(kWhite, kWhite, kBlack, kWhite, kBlack));
}

TEST_F(GraphicsTest, SparklesBurstEachTimeTheyAreShownAndLeaveChanceAlone) {
    // A copy, taken before there are any sparkles: if both generators still give the same number
    // at the end, the sparkles drew none from the shared one.
    Random untouched = Random::Shared();
    Sparkles& sparkles = node->Add<Sparkles>();
    for (int burst = 0; burst < 2; ++burst) {
        RunFor(0.5);
        EXPECT_THAT(DrawWorld(), SizeIs(sparkles.count));
        RunFor(0.5);
        EXPECT_THAT(DrawWorld(), IsEmpty());
        node->Reshow();
    }
    sparkles.loop = true;
    RunFor(5);
    EXPECT_THAT(DrawWorld(), SizeIs(sparkles.count));
    EXPECT_EQ(Random::Shared().Real(), untouched.Real());
}

}  // namespace
}  // namespace engine
