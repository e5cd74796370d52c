/*
 * Checks the draw of five shapes, then plays the scene by ear, alone and with a phone. AskedShape
 * turns the last spoken question into an English name, which finds the right card and is compared
 * with the parent's choice. The last test leaves the two-player mode in the parent's turn.
 */
#include <map>

#include "question.h"
#include "tests/players/scripts.h"

namespace QN_Xiaochouxiazi_1_0 {
namespace {

using namespace players;

TEST(ClownBoxes, AsksFiveDifferentShapesWithTheFirstTwoAmongThem) {
    ForManyDraws([](Random& random) {
        const std::vector<int> shapes = DrawShapes(random, 8);
        // With a count of 8, three shapes come from 2 to 7 and join 0 and 1. OffersOnce is given
        // shape 0, so shape 1 needs its own check.
        ASSERT_TRUE(OffersOnce(shapes, 0, 5, 0, 7));
        ASSERT_THAT(shapes, Contains(1));
    });
}

std::string AskedShape(Player& child) {
    const std::map<std::string, std::string> shapes = {{"请找出圆形。", "circle"},   {"请找出三角形。", "triangle"},
                                                       {"请找出正方形。", "square"}, {"请找出长方形。", "rectangle"},
                                                       {"请找出椭圆形。", "oval"},   {"请找出半圆形。", "semicircle"},
                                                       {"请找出五角星。", "star"},   {"请找出心形。", "heart"}};
    // Throws on a sentence that the map lacks, so a new shape needs an entry above.
    return shapes.at(child.LastHeard("请找出"));
}

const Game kGame = {
    .scene = "clown_boxes",
    .right =
        [](Player& child) {
            const std::string shape = "shape: " + AskedShape(child);
            return child.Option([&](Ref<Node> card) { return PictureOn(card).find(shape) != std::string::npos; });
        },
    .after_tap = [](Player& child, const std::string& op) { EXPECT_EQ(AskedShape(child), op); }};

TEST(ClownBoxes, IsPlayedByListeningForTheShape) { PlayAlone(kGame); }

TEST(ClownBoxes, AsksForTheShapeThatTheParentChose) { PlayWithPhone(kGame); }

TEST(ClownBoxes, ShowsItsShapesAgainAfterLeavingInTheParentsTurn) {
    Player child(kGame.scene);
    ASSERT_TRUE(child.AwaitTurn());
    child.Press("playmode/double");
    child.phone.Load();
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(child.phone.Ops().size(), 8);
    // The option group is hidden while the parent chooses, and has to come back for the child
    // playing alone.
    EXPECT_TRUE(child.Options().empty());

    child.Press("playmode/single");
    child.Press("playmode/quitDoubleModePanel/quitDoubleModeOK");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(child.Options().size(), 4);
}

}  // namespace
}  // namespace QN_Xiaochouxiazi_1_0
