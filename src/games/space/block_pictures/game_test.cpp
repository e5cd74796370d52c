/*
 * Tests the draw of the two gaps on its own, then plays the scene alone and with a parent's phone.
 * FittingBlock works out the answer from what is on screen, and kGame uses it both for the child's
 * choice and, as an option index, for the parent's tap. The last test taps the phone step by step
 * to see when the turn passes on.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_YiQiPinDa_1_0 {
namespace {

using namespace players;

/// The option with the block that stands in the bubble where the frame stands in the building.
Ref<Node> FittingBlock(Player& child) {
    // The frame lies on the current gap, so this is the place of the gap within the picture, which
    // the copy in the bubble shares.
    const engine::Vec2 gap = child.Find("frame")->position - child.Find("blanks")->position;
    return child.Option([&](Ref<Node> option) {
        return std::ranges::any_of(child.Find("model")->Child(0)->Children(), [&](Ref<Node> block) {
            return glm::distance(block->position, gap) < 1 && PictureOn(block) == PictureOn(option);
        });
    });
}

const Game kGame{
    .scene = "block_pictures",
    .help = Help::EveryFourth,
    .right = FittingBlock,
    .tap = [](Player& child) { return std::to_string(FittingBlock(child)->Index()); },
};

TEST(BlockPictures, TheGapsDifferAndBothBlocksAreOfferedOnce) {
    // Kind 2 fills four of the six places, so many draws first pick two equal blocks and have to
    // drop one.
    const std::vector<int> pieces{2, 2, 2, 5, 2, 0};
    ForManyDraws([&](Random& random) {
        const Question q = DrawQuestion(random, pieces, 7);
        ASSERT_NE(pieces.at(q.gaps[0]), pieces.at(q.gaps[1]));
        for (int gap : q.gaps) ASSERT_TRUE(OffersOnce(q.cands, pieces[gap], 4, 0, 6));
    });
}

TEST(BlockPictures, IsPlayedByCopyingTheBubble) { PlayAlone(kGame); }

TEST(BlockPictures, IsPlayedWithAParent) { PlayWithPhone(kGame); }

TEST(BlockPictures, TheFirstGapStaysTheParentsUntilTheRightBlockIsTapped) {
    Player child(kGame.scene);
    child.AwaitTurn();
    child.Press("playmode/double");
    child.phone.Load();
    child.AwaitTurn();
    const int right = FittingBlock(child)->Index();
    // An index past the last option, then a wrong one, then the right one. The hint is checked
    // before each tap, so it must have outlasted the first two.
    for (int op : {4, (right + 1) % 4, right}) {
        EXPECT_TRUE(Visible(child.Find("tips"))) << op;
        child.phone.Tap(std::to_string(op));
        child.app.Step(3);
    }
    EXPECT_FALSE(Visible(child.Find("tips")));
    EXPECT_EQ(child.app.Focus(), child.Find("options/0"));
}

}  // namespace
}  // namespace OTT_YiQiPinDa_1_0
