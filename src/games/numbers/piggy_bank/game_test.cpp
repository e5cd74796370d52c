/*
 * Checks the drawn options, then plays the scene by matching the amount heard with the amount on
 * each picture.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Pimocunqianguan_1_0 {
namespace {

using namespace players;

TEST(PiggyBank, OffersThreeKindsOfMoney) {
    ForManyDraws([](Random& random) {
        const Question q = DrawQuestion(random);
        // Three options, with kinds from 0 to 6.
        ASSERT_TRUE(OffersOnce(q.options, q.kind, 3, 0, 6));
    });
}

/// "5角" from a line or a picture that names it.
std::string AmountIn(const std::string& text) {
    // The unit is kept because the number alone would not tell 5角 from 5元.
    return std::to_string(NumbersIn(text).at(0)) + (text.find("角") == std::string::npos ? "元" : "角");
}

TEST(PiggyBank, IsPlayedByEar) {
    PlayAlone({.scene = "piggy_bank", .right = [](Player& child) {
                   const std::string asked = AmountIn(child.LastHeard("请存入"));
                   // Amounts are compared rather than pictures, so a note and a coin of one value
                   // both match.
                   return child.Option([&](Ref<Node> option) { return AmountIn(PictureOn(option)) == asked; });
               }});
}

}  // namespace
}  // namespace OTT_Pimocunqianguan_1_0
