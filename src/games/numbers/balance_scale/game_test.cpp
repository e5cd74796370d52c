#include <set>

#include "custom_layout_group.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_CeLiangZhongLiang_1_0 {
namespace {

using namespace players;

int WeightOn(Ref<Node> holder) {
    int lemons = 0;
    for (const std::string& fruit : PicturesOn(holder->Child("group"))) {
        lemons += fruit.find("pineapple") != fruit.npos ? 4 : fruit.find("apple") != fruit.npos ? 2 : 1;
    }
    return lemons;
}

Ref<Node> Group(Player& child, bool balancing) {
    const int given = WeightOn(child.Find("left_tray"));
    return child.Option([&](Ref<Node> option) { return (WeightOn(option) == given) == balancing; }, balancing);
}

TEST(BalanceScale, EveryWeighingBalancesWithGroupsOfUpToEight) {
    std::set<int> weights;
    ForManyDraws([&](Random& random) {
        const auto pool = DrawPool(random, 5);
        ASSERT_EQ(pool.size(), 18);
        const Weighing q = DrawWeighing(random, pool[0]);
        ASSERT_EQ(q.given_count << q.kinds.given, q.balancing_count << q.kinds.answer);
        ASSERT_THAT(q.given_count, AllOf(Ge(1), Le(8)));
        ASSERT_TRUE(OffersOnce(q.counts, q.balancing_count, 3, 1, 8));
        if (q.kinds.given == 1 && q.kinds.answer == 2) weights.insert(q.given_count * 2);
    });
    EXPECT_THAT(weights, ElementsAre(4, 8, 12, 16));
}

TEST(BalanceScale, GroupsStandAsPyramids) {
    const std::pair<int, std::vector<int>> piles[] = {
        {3, {3}}, {4, {2, 2}}, {5, {3, 2}}, {7, {3, 3, 1}}, {10, {3, 3, 2, 1}}};
    for (const auto& [count, rows] : piles) EXPECT_EQ(CustomLayoutGroup::Rows(count), rows);
}

TEST(BalanceScale, IsPlayedByWeighingTheFruit) {
    PlayAlone({.scene = "balance_scale", .help = Help::EveryFourth, .right = [](Player& child) {
                   return Group(child, true);
               }});
}

TEST(BalanceScale, TheHeavierTraySinksUntilTheNextTry) {
    Player child("balance_scale");
    const Ref<Node> left = child.Find("left_tray"), right = child.Find("right_tray");
    child.AwaitTurn();
    child.Choose(Group(child, false));
    child.app.Step(1.9);
    child.Shot("8-tilt");
    EXPECT_EQ(left->WorldPosition().y<right->WorldPosition().y, WeightOn(left)> WeightOn(right));
    child.AwaitTurn();
    EXPECT_FLOAT_EQ(left->WorldPosition().y, right->WorldPosition().y);
    EXPECT_EQ(WeightOn(right), 0);
}

TEST(BalanceScale, TheOlderFormHintsAtTheThirdMissAndHasNoEnding) {
    Player child("BalanceScaleOld");
    for (int pick = 1; pick <= 8; ++pick) {
        ASSERT_TRUE(child.AwaitTurn());
        EXPECT_EQ(std::ranges::count(child.Heard(), "哪边沉下去，哪边就更重。再试试吧。"), pick > 3);
        child.Choose(Group(child, pick > 3));
    }
    child.app.Step(20);
    child.Shot("8-end");
    EXPECT_EQ(child.Heard().back(), "天平都平啦，你真棒！");
    EXPECT_FALSE(child.Ended() || child.app.Node("MenuCanvas/answer")->Showing());
}

}  // namespace
}  // namespace OTT_CeLiangZhongLiang_1_0
