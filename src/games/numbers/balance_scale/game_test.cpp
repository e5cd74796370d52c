/*
 * Checks the drawn weighings and the row lengths of the piles, then plays both forms of the game.
 * The scripts weigh fruit by the pictures shown, in lemons, and find the balancing group by
 * comparing it with the left tray. The size test goes further and collects the screen pixels each
 * fruit covers, to compare kinds and to catch fruit that overlap or leave their option.
 */
#include <map>
#include <set>

#include "custom_layout_group.h"
#include "engine/engine.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_CeLiangZhongLiang_1_0 {
namespace {

using namespace players;

int LemonsIn(const std::string& fruit) {
    // "pineapple" also contains "apple", so it has to be looked for first. Any other picture
    // counts as one lemon.
    return fruit.find("pineapple") != fruit.npos ? 4 : fruit.find("apple") != fruit.npos ? 2 : 1;
}

int WeightOn(Ref<Node> holder) {
    int lemons = 0;
    for (const std::string& fruit : PicturesOn(holder->Child("group"))) lemons += LemonsIn(fruit);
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
        // Five kinds make 20 ordered pairs. Only kinds 0 and 4 lie more than three steps apart,
        // which takes away two.
        ASSERT_EQ(pool.size(), 18);
        const Weighing q = DrawWeighing(random, pool[0]);
        // Shifting by the kind turns a count into a weight in the lightest kind: four of kind 1
        // and two of kind 2 both weigh 8.
        ASSERT_EQ(q.given_count << q.kinds.given, q.balancing_count << q.kinds.answer);
        ASSERT_THAT(q.given_count, AllOf(Ge(1), Le(8)));
        ASSERT_TRUE(OffersOnce(q.counts, q.balancing_count, 3, 1, 8));
        if (q.kinds.given == 1 && q.kinds.answer == 2) weights.insert(q.given_count * 2);
    });
    // For kinds 1 and 2 the weight is a multiple of 4, one piece of the heavier kind, and eight of
    // the lighter kind weigh 16 at most.
    EXPECT_THAT(weights, ElementsAre(4, 8, 12, 16));
}

TEST(BalanceScale, GroupsStandAsPyramids) {
    // The last case asks for ten and still gets nine places.
    const std::pair<int, std::vector<int>> piles[] = {
        {3, {3}}, {4, {2, 2}}, {5, {3, 2}}, {7, {3, 3, 1}}, {10, {3, 3, 2, 1}}};
    for (const auto& [count, rows] : piles) EXPECT_EQ(CustomLayoutGroup::Rows(count), rows);
}

/// The screen pixels that a fruit's picture covers, each as y × 1920 + x. The trays keep their fruit upright.
std::set<int> Covered(Ref<Node> fruit) {
    const engine::Image& image = fruit->Get<engine::Image>();
    const engine::Bitmap bitmap = image.picture->Pixels();
    const engine::Affine& to_screen = engine::PlacementOf(*fruit).to_screen;
    const engine::Vec2 a = to_screen(image.Area().min), b = to_screen(image.Area().max);
    // The transform may swap the corners, so the lower and upper ones are sorted out here.
    const engine::Vec2 low = glm::min(a, b), size = glm::max(a, b) - low;
    // Mostly transparent pixels are left out, so the boxes of two pictures may overlap as long as
    // the fruit in them do not.
    std::set<int> covered;
    for (int y = std::floor(low.y); y < low.y + size.y; ++y) {
        for (int x = std::floor(low.x); x < low.x + size.x; ++x) {
            const engine::Vec2 at = (engine::Vec2(x, y) + 0.5f - low) / size;
            // Rounding down starts the loops just outside the picture, so pixels whose centre lies
            // beyond its edges are skipped.
            if (at.x < 0 || at.y < 0 || at.x >= 1 || at.y >= 1) continue;
            // The bitmap's rows run down from the top, the screen's up from the bottom.
            if (bitmap.At(at.x * bitmap.width, (1 - at.y) * bitmap.height).a >= 128) covered.insert(y * 1920 + x);
        }
    }
    return covered;
}

/// By its weight in lemons, the drawn area of every fruit seen in one kind of place.
using Sizes = std::map<int, std::vector<size_t>>;

/// Also checks that no fruit of the pile covers another, nor leaves `frame`.
void Measure(Ref<Node> holder, Sizes& sizes, engine::Rect frame = engine::kScreen) {
    std::set<int> pile;
    for (const Ref<Node>& fruit : holder->Child("group")->Children()) {
        const std::set<int> covered = Covered(fruit);
        sizes[LemonsIn(PictureOn(fruit))].push_back(covered.size());
        for (const int pixel : covered) {
            EXPECT_TRUE(pile.insert(pixel).second) << "two fruits overlap in " << holder->Path();
            // Undoes y × 1920 + x: pixel 5765 is x 5, y 3.
            EXPECT_TRUE(frame.Contains(engine::Vec2(pixel % 1920, pixel / 1920))) << holder->Path() << " overflows";
            // Without this, one overlap would be reported again for each pixel it covers.
            if (testing::Test::HasFailure()) return;
        }
    }
}

TEST(BalanceScale, AHeavierKindIsDrawnLargerOnTheTraysAndInTheOptions) {
    Player child("balance_scale");
    Sizes on_trays, in_options;
    while (child.AwaitTurn() && !child.app.Node("MenuCanvas/answer")->Showing()) {
        Measure(child.Find("left_tray"), on_trays);
        for (const auto& option : child.Find("options")->Children()) {
            Measure(option, in_options, engine::ScreenRect(*option));
        }
        child.Choose(Group(child, true));
        // The chosen fruit takes 0.3 seconds to pop in, so it has its full size by now, though the
        // beam is still swinging.
        child.app.Step(0.5);
        Measure(child.Find("right_tray"), on_trays);
        child.Shot(fmt::format("9-weighed-{}", child.app.Stars()));
    }
    for (const Sizes& sizes : {on_trays, in_options}) {
        // Each weight must have been seen, or the comparison below would skip a kind or start from
        // an empty map.
        ASSERT_THAT(sizes, ElementsAre(testing::Key(1), testing::Key(2), testing::Key(4)));
        for (auto lighter = sizes.begin(), heavier = std::next(lighter); heavier != sizes.end(); ++lighter, ++heavier) {
            // The smallest fruit of a kind is held against the largest of the next lighter one: if
            // that covers 4000 pixels, this must cover at least 5000.
            EXPECT_GE(std::ranges::min(heavier->second), 1.25 * std::ranges::max(lighter->second))
                << "a fruit that weighs " << heavier->first << " lemons against one of " << lighter->first;
        }
    }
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
    // Popping in takes 0.3 seconds and tilting 1.5, so the beam is at rest here and has not yet
    // been levelled for the next try.
    child.app.Step(1.9);
    child.Shot("8-tilt");
    // Screen heights grow upwards, so the heavier tray has the smaller y, whichever side it is on.
    EXPECT_EQ(left->WorldPosition().y<right->WorldPosition().y, WeightOn(left)> WeightOn(right));
    child.AwaitTurn();
    EXPECT_FLOAT_EQ(left->WorldPosition().y, right->WorldPosition().y);
    // The fruit is not destroyed but shrunk to nothing by EmptyRightTray, and this has to read as
    // an empty tray.
    EXPECT_EQ(WeightOn(right), 0);
}

TEST(BalanceScale, TheOlderFormHintsAtTheThirdMissAndHasNoEnding) {
    Player child("BalanceScaleOld");
    for (int pick = 1; pick <= 8; ++pick) {
        ASSERT_TRUE(child.AwaitTurn());
        // Picks 1 to 3 miss and the rest are right. The count is compared with a bool, so the hint
        // must be absent up to the third turn and heard exactly once from the fourth on.
        EXPECT_EQ(std::ranges::count(child.Heard(), "哪边沉下去，哪边就更重。再试试吧。"), pick > 3);
        child.Choose(Group(child, pick > 3));
    }
    child.app.Step(20);
    child.Shot("8-end");
    EXPECT_EQ(child.Heard().back(), "天平都平啦，你真棒！");
    // Leave does nothing in this form, so after the closing words the scene has to stay as it is.
    EXPECT_FALSE(child.Ended() || child.app.Node("MenuCanvas/answer")->Showing());
}

}  // namespace
}  // namespace OTT_CeLiangZhongLiang_1_0
