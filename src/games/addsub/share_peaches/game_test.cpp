/*
 * Plays the peach-sharing scene through scripted key presses and compares the pictures, the
 * printed numbers, the equation and the spoken sentence with one another.
 */
#include <fmt/format.h>

#include "tests/players/scripts.h"

namespace OTT_Shiwukeyizhemefen_1_0 {
namespace {

using namespace players;

// Counts the peaches on an animal's plate, and checks on the way that the number printed beside
// them agrees.
int Share(Player& child, const std::string& animal) {
    const int peaches = CountOn(child.Find(animal + "/plate"));
    EXPECT_EQ(NumberOn(child.Find(animal)), peaches);
    return peaches;
}

TEST(SharePeaches, IsPlayedByGivingThemAllAwayAndNoneIsLost) {
    PlayAlone({.scene = "share_peaches", .help = Help::NoWrongAnswers, .right = [](Player& child) {
                   // Peaches only move, so both plates and the supply add up to the total at every
                   // turn.
                   EXPECT_EQ(Share(child, "puppy") + Share(child, "piglet") + CountOn(child.Find("supply")),
                             NumberOn(child.Find("total")));
                   return child.app.Focus();
               }});
}

// The first press feeds the puppy and the cursor then crosses to the piglet for good. With four
// peaches the plates go 1+0, 1+1, 1+2, 1+3.
TEST(SharePeaches, TheCursorCrossesOverOnceADoublePressGivesOneAndTheSplitIsTold) {
    Player child("share_peaches", 3);
    ASSERT_TRUE(child.AwaitTurn());
    const int total = NumberOn(child.Find("total"));
    ASSERT_GE(total, 4) << "this test needs a seed that deals more peaches";
    for (int given = 1; given <= total && child.AwaitTurn(); ++given) {
        child.app.Key("ok");
        // The second press must change nothing, or the counts below would run ahead of given.
        child.app.Key("ok");
        ASSERT_EQ(Share(child, "puppy"), 1);
        ASSERT_EQ(Share(child, "piglet"), given - 1);
        child.app.Step(1);
    }
    ASSERT_TRUE(child.app.StepUntil([&] { return Visible(child.Find("result")); }));
    child.app.Step(1);
    child.Shot("3-result");
    EXPECT_EQ(TextOn(child.Find("equation")), fmt::format("1+{}={}", total - 1, total));
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_THAT(
        fmt::to_string(fmt::join(child.Heard(), "")),
        testing::EndsWith(fmt::format("小狗1个桃子分给了小猪{0}个桃子共分给小动物们{1}个桃子列成算式就是1加{0}等于{1}",
                                      total - 1, total)));
}

}  // namespace
}  // namespace OTT_Shiwukeyizhemefen_1_0
