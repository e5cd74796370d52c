/*
 * Tests the draw of three candidates, then plays the scene by turning each spoken wish into a word
 * to look for in the pictures' names. A last test follows whole games on three seeds to see that
 * no shape is wished for twice and that the monster takes on the right one.
 */
#include <map>
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_XingZhuangXiaoGuai_1_0 {
namespace {

using namespace players;

TEST(ShapeMonster, TheNamedShapeIsOfferedOnce) {
    ForManyDraws([](Random& random) {
        const int quest = random.Range(0, 5);
        // `Range` leaves out its upper end, so the quest runs from 0 to 4, the same bounds that
        // are given here for the three candidates.
        ASSERT_TRUE(OffersOnce(DrawCandidates(random, quest, 5), quest, 3, 0, 4));
    });
}

const std::map<std::string, std::string> kShapes{{"我想变成圆形！", "circle"},
                                                 {"我想变成椭圆形！", "oval"},
                                                 {"我想变成三角形！", "triangle"},
                                                 {"我想变成正方形！", "square"},
                                                 {"我想变成长方形！", "rectangle"}};

// `at` throws on a wish that is not in the table, so an unexpected sentence stops the test.
std::string Wish(Player& child) { return kShapes.at(child.LastHeard("我想变成")); }

Ref<Node> TheWishedShape(Player& child) {
    const std::string shape = Wish(child);
    return child.Option([&](Ref<Node> option) { return PictureOn(option).find(shape) != shape.npos; });
}

TEST(ShapeMonster, IsPlayedByTheSpokenNames) {
    PlayAlone({.scene = "shape_monster", .help = Help::EveryFourth, .right = TheWishedShape});
}

TEST(ShapeMonster, TheFiveQuestionsNameFiveShapesAndTheMonsterTurnsIntoEach) {
    for (const uint64_t seed : {1, 2, 3}) {
        Player child("shape_monster", seed);
        std::set<std::string> wished;
        for (int question = 0; question < 5; ++question) {
            ASSERT_TRUE(child.AwaitTurn());
            const std::string shape = Wish(child);
            EXPECT_TRUE(wished.insert(shape).second) << shape << " is asked again on seed " << seed;
            child.Choose(TheWishedShape(child));
            // The monster changes half a second after the choice and keeps its shape for 3 seconds
            // more, so 1.5 seconds falls well before the next question resets its picture.
            child.app.Step(1.5);
            EXPECT_THAT(PictureOn(child.Find("monster")), testing::HasSubstr(shape));
        }
        EXPECT_EQ(wished.size(), kShapes.size());
    }
}

}  // namespace
}  // namespace OTT_XingZhuangXiaoGuai_1_0
