/*
 * Tests roads and steps as plain data, then walks the ladybird through the scene with keys. On the
 * screen the way is found only from what is drawn: the angle in the name of the walker's picture
 * and the places of the tiles. The fixture opens the scene and waits for the first turn, and the
 * long walk waits again before each key.
 */
#include <cmath>
#include <numbers>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_XiaoTongHuiJia_1_0 {
namespace {

using namespace players;
using engine::Vec2;

TEST(WalkHome, TheRoadLeadsFromBelowToTheTopRowAndItsBlocksFitTogether) {
    // These are the ways out of each piece before it is turned, indexed by `Block::Piece`: an end,
    // a straight and a corner.
    const std::vector<int> kUnturned[] = {{kLeft}, {kLeft, kRight}, {kLeft, kUp}};
    Random random;
    for (int draw = 0; draw < 1000; ++draw) {
        const Road road = GenerateMap(random);
        ASSERT_GE(road.at(0).y, 3);
        ASSERT_EQ(road.back().y, 0);
        for (size_t i = 0; i < road.size(); ++i) {
            std::set<Cell> neighbours, reached;
            if (i > 0) neighbours.insert(road[i - 1]);
            if (i + 1 < road.size()) neighbours.insert(road[i + 1]);
            const Block block = BlockAt(road, road[i]);
            // Each right turn moves a way on by one in `DIRS`, and the remainder wraps it round:
            // way 3 with 2 turns becomes 1. The cells reached must be exactly the ones before and
            // after on the road.
            for (int way : kUnturned[block.piece]) reached.insert(road[i] + DIRS[(way + block.right_turns) % 4]);
            ASSERT_TRUE(reached == neighbours) << "draw " << draw << ", block " << i;
        }
    }
}

TEST(WalkHome, AStepBackKeepsTheFacing) {
    const Road road = {{0, 1}, {1, 1}, {1, 0}};
    // The walker stands on the corner and faces right, so the cell behind it is the first one.
    const Walker walker = Step(road, {{1, 1}, kRight}, kBack).value();
    EXPECT_TRUE(walker.cell == road[0]);
    EXPECT_EQ(walker.facing, kRight);
}

/// Nothing has the focus in this game: it is the child's turn when the mask is down.
class WalkHomeOnScreen : public testing::Test {
protected:
    // `child` is declared further down, but members are built before this body runs, so the scene
    // is already there.
    WalkHomeOnScreen() { AwaitTurn(); }

    bool AwaitTurn() {
        const Ref<Node> answer = child.app.Node("MenuCanvas/answer"), mask = child.Find("game/mask");
        // The answer page ends the wait as well, since no further turn comes after it. The result
        // is then false, which ends the walking loop.
        EXPECT_TRUE(child.app.StepUntil([&] { return answer->Showing() || !mask->Showing(); }));
        return !answer->Showing();
    }

    Vec2 Place() const { return child.Find("actor")->position; }

    /// The key for the block next to the ladybird that is not behind it, going by the way its picture is turned.
    std::string KeyAlongTheRoad() const {
        const float angle = NumbersIn(PictureOn(child.Find("actor"))).at(0) * std::numbers::pi_v<float> / 180;
        // The angle counts clockwise from straight up: 0 gives (0, 1) ahead and (1, 0) to the
        // right, 90 gives (1, 0) ahead and (0, -1) to the right.
        const Vec2 ahead(std::sin(angle), std::cos(angle)), right(ahead.y, -ahead.x);
        const Ref<Node> map = child.Find("map");
        // The way back is not tried, because the tile just left would always match and the walk
        // could go to and fro.
        for (const auto& [key, way] : {std::pair{"up", ahead}, {"right", right}, {"left", -right}}) {
            // A column's width serves for steps up and down too, which holds only while the cells
            // are square.
            const Vec2 next = Place() + way * (map->size.x / kColumns);
            for (const auto& block : map->Children()) {
                if (glm::distance(block->position, next) < 1) return key;
            }
        }
        throw engine::Error("the road ends before the house");
    }

    Player child{"walk_home"};
};

TEST_F(WalkHomeOnScreen, IsPlayedWithTheLadybirdsOwnLeftAndRight) {
    child.app.Step(0.5);
    child.Shot("1-question");
    const Vec2 start = Place();
    for (int tries = 1; tries <= 8; ++tries) {
        child.app.Key("down");
        if (tries == 1) child.Shot("2-wrong");
        ASSERT_TRUE(AwaitTurn());
        // No road lies behind the start, so every step back is a miss: no help up to try 3, one
        // from try 4 and two at try 8.
        ASSERT_EQ(child.Helps(), tries / 4);
        ASSERT_EQ(Place(), start);
    }

    const std::vector<int> part = child.app.Location();
    for (int steps = 0; AwaitTurn(); ++steps) {
        // This bound makes a walk that never arrives fail instead of running on: five questions,
        // with as many steps each as the grid has cells.
        ASSERT_LT(steps, 5 * kColumns * kRows);
        if (steps == 20) child.Shot("4-later");
        child.app.Key(KeyAlongTheRoad());
    }
    EXPECT_EQ(child.app.Stars(), 5);
    // Both helps come from the eight misses above, so the walk itself must add none.
    EXPECT_EQ(child.Helps(), 2);
    child.app.Step(1);
    child.Shot("5-answer");
    EXPECT_TRUE(child.app.StepUntil([&] { return child.app.Location() == std::vector{part[0], part[1] + 1}; }));
}

TEST_F(WalkHomeOnScreen, TheArrowsDoNotWalkBehindThePausePanel) {
    const Vec2 start = Place();
    child.app.Key("back");
    ASSERT_TRUE(child.app.Paused());
    child.app.Key("up");
    child.app.Key("back");
    child.app.Step(1);
    EXPECT_EQ(Place(), start);

    // The same key moves the walker now, so it was the panel that held it before.
    child.app.Key("up");
    AwaitTurn();
    EXPECT_NE(Place(), start);
}

}  // namespace
}  // namespace OTT_XiaoTongHuiJia_1_0
