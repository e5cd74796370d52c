/*
 * Plays the bouquet scene with scripted players and checks its draws. PRICES puts the vases at
 * indexes 0 to 2 and the flowers at 3 to 6, and the tests lean on that split. The scene tests find
 * the right item through ExactlyAffordable, so they follow whatever money the scene hands out.
 */
#include "question.h"
#include "tests/players/scripts.h"
#include "tests/players/shopper.h"

namespace OTT_SongGeiMaMaDeHua_1_0 {
namespace {

using namespace players;

TEST(Bouquet, VasesStandAmongVasesAndFlowersAmongFlowers) {
    ForManyDraws([](Random& random) {
        const int item = random.Range(0, 7);
        std::vector<int> shelf = DrawOtherItems(random, item);
        shelf.push_back(item);
        // Item 1 must be offered among 0 to 2, item 4 among 3 to 6.
        ASSERT_TRUE(item < 3 ? OffersOnce(shelf, item, 3, 0, 2) : OffersOnce(shelf, item, 3, 3, 6));
    });
}

TEST(Bouquet, IsPlayedByAddingMoney) {
    PlayAlone({.scene = "bouquet", .help = Help::EveryFourth, .right = ExactlyAffordable});
}

TEST(Bouquet, TheParentChoosesOnceForTheWholeBouquet) {
    int taps = 0;
    PlayWithPhone({.scene = "bouquet",
                   .right = ExactlyAffordable,
                   .tap = [&](Player&) { return ++taps, "1"; },
                   .after_tap =
                       [](Player& child, const std::string&) {
                           EXPECT_THAT(PictureOn(ExactlyAffordable(child)), testing::HasSubstr("striped_vase"));
                       }});
    EXPECT_EQ(taps, 1);
}

TEST(Bouquet, HoldsWhatWasBought) {
    Player child("bouquet");
    std::vector<std::string> bought;
    while (bought.size() < 5 && child.AwaitTurn()) {
        // The picture is noted before the choice, while this item is still the affordable one.
        bought.push_back(PictureOn(ExactlyAffordable(child)));
        child.Choose(ExactlyAffordable(child));
    }
    child.app.Step(2.5);
    child.Shot("8-given");
    // The scene lists its bouquet with the first purchase last: a b c d e is compared as b c d e
    // a.
    std::ranges::rotate(bought, bought.begin() + 1);
    const std::vector<std::string> held = PicturesOn(child.Find("bouquet"));
    ASSERT_EQ(held.size(), 5);
    for (size_t i = 0; i < held.size(); ++i) EXPECT_THAT(bought.at(i), testing::HasSubstr(held[i]));
}

}  // namespace
}  // namespace OTT_SongGeiMaMaDeHua_1_0
