/*
 * Checks the drawn wallets and the prices made from them, then plays the scene by adding up the
 * money.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"
#include "tests/players/shopper.h"

namespace OTT_JiNianPin_1_0 {
namespace {

using namespace players;

TEST(SouvenirShop, FiveDifferentWalletsEachPayOnePriceBelowAHundred) {
    ForManyDraws([](Random& random) {
        const auto wallets = DrawWallets(random, {1, 5, 10, 20, 50});
        // Order counts in this comparison: {1, 5, 5} and {5, 1, 5} are two wallets.
        ASSERT_EQ(std::set(wallets.begin(), wallets.end()).size(), 5);
        const shop::Money& money = wallets[0];
        ASSERT_TRUE(OffersOnce(shop::DrawPrices(random, money, 4), money[0] + money[1] + money[2], 4, 1, 99));
    });
}

TEST(SouvenirShop, IsPlayedByAddingMoney) {
    PlayAlone({.scene = "souvenir_shop", .help = Help::EveryFourth, .right = ExactlyAffordable});
}

}  // namespace
}  // namespace OTT_JiNianPin_1_0
