/*
 * Checks the drawn boxes over many draws, then plays the scene twice: alone, and with a parent
 * choosing numbers by phone. Both plays find the right box from the spoken line.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Banyungong_1_0 {
namespace {

using namespace players;

int Called(Player& child) { return NumbersIn(child.LastHeard("箱子")).at(0); }
Ref<Node> CalledBox(Player& child) { return child.OptionShowing(Called(child)); }

TEST(NumberBoxes, TheNumberIsOnOneOfThreeBoxes) {
    ForManyDraws([](Random& random) {
        const int asked = random.Pick(BoxNumbers());
        // Three boxes are expected, with numbers from 1 to 20.
        ASSERT_TRUE(OffersOnce(DrawBoxes(random, asked), asked, 3, 1, 20));
    });
}

TEST(NumberBoxes, CallsFiveDifferentNumbers) {
    std::set<int> called;
    PlayAlone({.scene = "number_boxes", .right = [&](Player& child) {
                   called.insert(Called(child));
                   return CalledBox(child);
               }});
    // A set drops duplicates, so a number called twice would leave fewer than five.
    EXPECT_EQ(called.size(), 5);
}

TEST(NumberBoxes, CallsTheNumberThatTheParentChose) {
    PlayWithPhone({.scene = "number_boxes", .right = CalledBox, .after_tap = [](Player& child, const std::string& op) {
                       EXPECT_EQ(Called(child), std::stoi(op));
                   }});
}

}  // namespace
}  // namespace OTT_Banyungong_1_0
