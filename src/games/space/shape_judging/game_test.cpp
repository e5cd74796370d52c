/*
 * Tests the nine pairings without a screen, then plays the scene by comparing the picture shown
 * with the kind named in the question.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Panduanxingzhuang_1_0 {
namespace {

using namespace players;

Ref<Node> Verdict(Player& child) {
    const std::pair<const char*, const char*> kShapes[] = {
        {"rectangle", "长方形"}, {"letter", "长方形"},  {"note", "长方形"},
        {"square", "正方形"},    {"biscuit", "正方形"}, {"handkerchief", "正方形"},
        {"circle", "圆形"},      {"clock", "圆形"},     {"coin", "圆形"}};
    const std::string thing = PictureOn(child.Find("shape")), question = child.LastHeard("吗");
    // One row has to fit both the picture and the question. A clock with 圆形 fits its row and means
    // yes; a clock with 正方形 fits none and means no.
    const bool agree = std::ranges::any_of(kShapes, [&](const auto& shape) {
        return thing.find(shape.first) != thing.npos && question.find(shape.second) != question.npos;
    });
    return child.OptionShowing(agree ? "是" : "不是");
}

TEST(ShapeJudging, ThreeOfTheNinePairingsAreYesAndEachShowsAThingOfItsKind) {
    ForManyDraws([](Random& random) {
        // The kinds get 1, 2 and 3 things, so the highest index allowed for a thing equals the
        // number of its kind, and an index drawn for the named kind instead could exceed it.
        const std::vector<Data> pairings = DrawPairings(random, {1, 2, 3});
        ASSERT_EQ(pairings.size(), 9);
        ASSERT_EQ(std::ranges::count_if(pairings, &Data::IsYes), 3);
        for (const Data& pairing : pairings) ASSERT_THAT(pairing.thing, AllOf(Ge(0), Le(pairing.shown)));
    });
}

TEST(ShapeJudging, IsPlayedByLookingAndListening) { PlayAlone({.scene = "shape_judging", .right = Verdict}); }

}  // namespace
}  // namespace OTT_Panduanxingzhuang_1_0
