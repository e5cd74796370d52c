/*
 * Checks the drawn chains over many random draws, then plays the scene alone and with a parent's
 * phone.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Shuzilankuang_1_0 {
namespace {

using namespace players;

TEST(BasketShots, EveryChainIsTrueAndNeverLeavesTheDigits) {
    ForManyDraws([](Random& random) {
        // Range leaves out its end, so this is 0 to 9.
        const int digit = random.Range(0, 10);
        const Data posed = DrawQuestionFor(random, digit);
        ASSERT_EQ(posed.answer, digit);
        for (const Data& q : {DrawQuestion(random), posed}) {
            const std::string text = q.chain.Text();
            ASSERT_THAT(text, testing::MatchesRegex("[0-9][-+][0-9][-+][0-9]"));
            // The first three characters are the first step, such as "7-3" in "7-3+4"; its result
            // must be a digit too.
            ASSERT_THAT(ValueOf(text.substr(0, 3)), AllOf(Ge(0), Le(9)));
            ASSERT_TRUE(OffersOnce(q.options, ValueOf(text), 3, 0, 9));
            ASSERT_EQ(ValueOf(text), q.answer);
        }
    });
}

TEST(BasketShots, IsPlayedByWorkingOutTheBoard) { PlayAlone({.scene = "basket_shots", .right = WorkOut("question")}); }

TEST(BasketShots, TheParentsDigitIsTheResult) {
    PlayWithPhone(
        {.scene = "basket_shots", .right = WorkOut("question"), .after_tap = [](Player& child, const std::string& op) {
             EXPECT_THAT(child.phone.Ops(), ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"));
             // The phone's choices are the digits as text, so the chosen one converts straight to
             // the result expected on the board.
             EXPECT_EQ(ValueOf(TextOn(child.Find("question"))), std::stoi(op));
         }});
}

}  // namespace
}  // namespace OTT_Shuzilankuang_1_0
