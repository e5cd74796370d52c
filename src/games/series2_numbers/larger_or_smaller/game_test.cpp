/*
 * Tests the drawing of questions over a whole bus load, then plays the scene by following the
 * spoken question.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_Quchunyou_1_0 {
namespace {

using namespace players;

TEST(LargerOrSmaller, FiveDifferentAnimalsBoardAndTheFirstIsAmongThem) {
    ForManyDraws([](Random& random) {
        // The list is shared by all five draws, since each takes out the animal that boards.
        std::vector<int> waiting = kit::Numbers(0, 5);
        for (int seat = 0; seat < 5; ++seat) {
            const Question q = DrawQuestion(random, waiting, seat == 4);
            ASSERT_NE(q.actors[0], q.actors[1]);
            ASSERT_EQ(q.nums[q.right] > q.nums[1 - q.right], q.larger);
        }
        // Six animals less five leaves one, and it must not be animal 0.
        ASSERT_THAT(waiting, ElementsAre(Not(0)));
    });
}

TEST(LargerOrSmaller, IsPlayedByListeningAndComparing) {
    PlayAlone({.scene = "larger_or_smaller", .help = Help::EveryFourth, .right = [](Player& child) {
                   const int a = NumberOn(child.Find("options/0")), b = NumberOn(child.Find("options/1"));
                   // The voice decides: of 4 and 9, "larger" means 9 and anything else means 4.
                   return child.OptionShowing(child.LastHeard("哪个数").starts_with("哪个数大") ? std::max(a, b)
                                                                                                : std::min(a, b));
               }});
}

}  // namespace
}  // namespace QN_Quchunyou_1_0
