/*
 * Checks the choice of distractors, then plays the ruler scene alone and with a parent. The right
 * answer comes from the length in the shown picture's name, so a thing whose value differs from
 * its picture fails.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Changduanliangyiliang_1_0 {
namespace {

using namespace players;

std::string LengthOnRuler(Player& child) {
    const std::string picture = PictureOn(child.Find("things"));
    // Cutting the name at "length" skips digits that stand before it. A name without that word
    // makes substr throw.
    return std::to_string(NumbersIn(picture.substr(picture.find("length"))).front()) + "厘米";
}

const Game kGame{
    .scene = "measure_length",
    .right = [](Player& child) { return child.OptionShowing(LengthOnRuler(child)); },
    .after_tap = [](Player& child, const std::string& op) { EXPECT_EQ(LengthOnRuler(child), op); },
};

TEST(MeasureLength, TheDistractorsAreTheFirstTwoOtherLengths) {
    Random random;
    EXPECT_THAT(DrawOptions(random, {"3", "5", "8", "10"}, "3"), UnorderedElementsAre("3", "5", "8"));
    // The second 3 is skipped as a duplicate, so 5 fills the last place and 8 is not reached.
    EXPECT_THAT(DrawOptions(random, {"3", "3", "5", "8", "10"}, "10"), UnorderedElementsAre("10", "3", "5"));
}

TEST(MeasureLength, IsPlayedByReadingTheRuler) { PlayAlone(kGame); }

TEST(MeasureLength, IsPlayedWithAParentWhoChoosesTheThings) { PlayWithPhone(kGame); }

TEST(MeasureLength, EveryThingIsAsLongAsItsLabelAndAReloadLeavesItsQuestionOpen) {
    for (size_t thing = 0; thing < 6; ++thing) {
        // A new player for each thing, so that every one is chosen as the parent's first.
        Player child(kGame.scene);
        child.AwaitTurn();
        EXPECT_EQ(child.app.Focus(), child.Find("options/0"));
        child.Press("playmode/double");
        child.phone.Load();
        child.AwaitTurn();
        const std::vector<std::string> ops = child.phone.Ops();
        child.phone.Tap(ops.at(thing));
        child.AwaitTurn();

        child.phone.Load();
        EXPECT_EQ(child.phone.Ops(), ops);
        // The question is still open, so tapping another thing must leave the first one on the
        // ruler.
        child.phone.Tap(ops[(thing + 1) % ops.size()]);
        child.AwaitTurn();
        child.Shot("8-" + ops[thing]);
        EXPECT_EQ(LengthOnRuler(child), ops[thing]);
    }
}

}  // namespace
}  // namespace OTT_Changduanliangyiliang_1_0
