/*
 * Draws many random sums, differences, chains and answer sets and checks what must hold for each
 * draw, not one fixed output.
 */
#include "kit/templates/sums.h"

#include "tests/players/scripts.h"

namespace {

using namespace players;

TEST(Sums, AreTrueAndStayInTheirRange) {
    ForManyDraws([](Random& random) {
        const int sum = random.Range(2, 21);
        const kit::Addition addition = kit::SplitWithoutCarrying(random, sum);
        ASSERT_EQ(ValueOf(addition.Text()), sum);
        // Below 10 neither addend may be 0. From 10 on the first must reach 10 and the second may
        // be 0, as in 10 + 0.
        ASSERT_TRUE(sum < 10 ? addition.first >= 1 && addition.second >= 1
                             : addition.first >= 10 && addition.second >= 0);

        const int difference = random.Range(0, 21), minuend = kit::MinuendWithoutBorrowing(random, difference);
        // Equal tens rule out a borrow: for a difference of 13, 17 passes (17 - 4) and 21 fails
        // (21 - 8).
        ASSERT_TRUE(minuend >= difference && minuend / 10 == difference / 10);

        const int result = random.Range(0, 11);
        const kit::Chain chain = kit::DrawChain(random, result);
        // The halfway value is held to 0..10 too, so a chain that starts 3 - 5 fails at -2
        // whatever its result.
        const int between = chain.minus_first ? chain.left - chain.middle : chain.left + chain.middle;
        ASSERT_EQ(ValueOf(chain.Text()), result);
        ASSERT_THAT((std::vector{chain.left, chain.middle, chain.right, between}), Each(AllOf(Ge(0), Le(10))));
    });
}

TEST(Sums, ExactlyOneAdditionMakesTheTarget) {
    ForManyDraws([](Random& random) {
        const int target = random.Range(2, 21);
        const auto additions = kit::DrawAdditionsFor(random, target, kit::Numbers(2, 20));
        std::vector<int> sums;
        for (const std::string& text : additions.texts) sums.push_back(ValueOf(text));
        ASSERT_TRUE(OffersOnce(sums, target, 4, 2, 20));
        // Sums keep the order of the texts, so one index serves both.
        ASSERT_EQ(sums[additions.right], target);
    });
}

}  // namespace
