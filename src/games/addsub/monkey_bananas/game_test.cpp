/*
 * Checks that every plate drawn covers the wish, then plays the scene by pressing the feed button.
 * One test follows a single question through to its equation and spoken sentence; another lets the
 * parent choose the wish and reloads the page in the middle of the question.
 */
#include <fmt/format.h>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Xiaohouchixiangjiao_1_0 {
namespace {

using namespace players;

// Serves as the right answer for every press, and so compares the written count with the bananas
// in view before each one.
Ref<Node> Feed(Player& child) {
    EXPECT_EQ(NumberOn(child.Find("count")), CountOn(child.Find("bananas")));
    return child.Find("feed");
}

// Taken from the latest narration, so the wish must have been spoken before this is called.
int Wish(Player& child) { return NumbersIn(child.LastHeard("我想吃")).at(0); }

TEST(MonkeyBananas, ThePlateAlwaysHoldsEnough) {
    ForManyDraws([](Random& random) {
        const Data own = DrawQuestion(random);
        ASSERT_TRUE(own.num0 >= 1 && own.num0 <= own.sum && own.sum <= 9);
        const int chosen = random.Range(1, 11);
        const Data posed = DrawPlateFor(random, chosen);
        // A choice of 10 leaves just one possible plate, 10 itself, while the game's own plates
        // stop at 9.
        ASSERT_TRUE(posed.num0 == chosen && chosen <= posed.sum && posed.sum <= 10);
    });
}

TEST(MonkeyBananas, IsPlayedByFeeding) {
    PlayAlone({.scene = "monkey_bananas", .help = Help::NoWrongAnswers, .right = Feed});
}

TEST(MonkeyBananas, EatsWhatItAskedForAndTellsTheSubtraction) {
    Player child("monkey_bananas", 3);
    ASSERT_TRUE(child.AwaitTurn());
    const int total = CountOn(child.Find("bananas")), wish = Wish(child);
    // Waits for the turn before each press, because input opens again only once the banana has
    // been eaten.
    for (int fed = 0; fed < wish && child.AwaitTurn(); ++fed) child.Choose(Feed(child));
    ASSERT_TRUE(child.app.StepUntil([&] { return Visible(child.Find("result")); }));
    child.app.Step(1);
    child.Shot("3-result");
    EXPECT_EQ(CountOn(child.Find("bananas")), total - wish);
    EXPECT_EQ(TextOn(child.Find("equation")), fmt::format("{}-{}={}", total, wish, total - wish));
    // The next turn comes after the whole sentence, so by then all of its clips have been heard.
    ASSERT_TRUE(child.AwaitTurn());
    // The sentence is spoken in six clips, joined here with nothing between them. For 5 bananas
    // and a wish of 2 it must tell of 5, 2 and 3, then say the same three numbers as a sum.
    EXPECT_THAT(fmt::to_string(fmt::join(child.Heard(), "")),
                testing::HasSubstr(fmt::format("共有{0}根香蕉，小猴吃了{1}根还剩下{2}根列成算式就是{0}减{1}等于{2}",
                                               total, wish, total - wish)));
}

TEST(MonkeyBananas, TheParentChoosesItsWishAndAReloadChangesNothing) {
    PlayWithPhone({.scene = "monkey_bananas", .right = Feed, .after_tap = [](Player& child, const std::string& op) {
                       child.phone.Load();
                       EXPECT_THAT(child.phone.Ops(), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));
                       EXPECT_EQ(child.app.Focus(), child.Find("feed"));
                       EXPECT_EQ(Wish(child), std::stoi(op));
                   }});
}

}  // namespace
}  // namespace OTT_Xiaohouchixiangjiao_1_0
