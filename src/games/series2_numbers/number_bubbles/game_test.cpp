/*
 * Plays by comparing the two bubbles, and checks when the game's own help is spoken. RightSign
 * serves both tests, once to answer and once to avoid the answer.
 */
#include "tests/players/scripts.h"

namespace QN_Shuzipaopao_1_0 {
namespace {

using namespace players;

Ref<Node> RightSign(Player& child) {
    const int left = NumberOn(child.Find("left")), right = NumberOn(child.Find("right"));
    return child.OptionShowing(left > right ? ">" : left < right ? "<" : "=");
}

TEST(NumberBubbles, IsPlayedByComparingAndThenEnds) {
    PlayAlone({.scene = "number_bubbles", .help = Help::Never, .right = RightSign});
}

TEST(NumberBubbles, SpeaksItsOwnHelpFromTheFourthWrongTryOn) {
    Player child("number_bubbles");
    for (int tries = 1; tries <= 5 && child.AwaitTurn(); ++tries) {
        child.Choose(child.Option([&](Ref<Node> sign) { return sign != RightSign(child); }, false));
        child.AwaitTurn();
        // The help must be the last thing heard on tries 4 and 5, and must not be on tries 1 to 3.
        EXPECT_EQ(child.Heard().back().starts_with("大嘴巴"), tries >= 4);
    }
}

}  // namespace
}  // namespace QN_Shuzipaopao_1_0
