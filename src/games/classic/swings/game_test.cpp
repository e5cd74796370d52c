/*
 * Checks the drawn pair of subtractions, then plays the scene by remote and by dragging the horse.
 * The later tests count misses through the help they bring, and restart the game in the middle of
 * its feedback.
 */
#include "kit/templates/timed_quiz.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace classic {
namespace {

using namespace players;

Ref<Node> Swing(Player& child, bool right) {
    const Ref<Node> horse = child.Find("horse");
    // The horse is passed over before its text is worked out, as it carries a plain number.
    return child.Option(
        [&](Ref<Node> swing) { return swing != horse && (ValueOf(TextOn(swing)) == NumberOn(horse)) == right; });
}

TEST(Swings, ExactlyOneSubtractionWithinFiveGivesTheNumber) {
    ForManyDraws([](Random& random) {
        const SwingPair pair = DrawSwingPair(random);
        ASSERT_EQ(ValueOf(pair.labels.at(pair.right)), pair.number);
        ASSERT_TRUE(OffersOnce({ValueOf(pair.labels[0]), ValueOf(pair.labels[1])}, pair.number, 2, 0, 5));
        // A small difference does not prove small operands: 9-7 gives 2 but leaves the numbers up
        // to 5.
        ASSERT_THAT(NumbersIn(pair.labels[0] + pair.labels[1]), Each(Le(5)));
    });
}

TEST(Swings, IsPlayedByRemote) {
    PlayAlone({.scene = "swings", .right = [](Player& child) { return Swing(child, true); }});
}

TEST(Swings, EveryWayOfMissingCountsOnceAndARightDropScoresOnce) {
    Player child("swings");
    const Ref<Node> horse = child.Find("horse");
    const std::function<void()> misses[] = {
        [&] { child.Drag(horse, Swing(child, false)); },
        [&] { child.Drag(horse, child.Find("bubble")); },
        [&] { child.Choose(Swing(child, false)); },
        [&] { child.Click(horse); },
    };
    // Help is due at the fourth miss. If one of the first three counted twice it would come early,
    // and if one did not count it would still be lacking at the end.
    for (const auto& miss : misses) {
        child.app.Step(4);
        ASSERT_EQ(child.Helps(), 0);
        miss();
    }
    child.app.Step(20);
    ASSERT_EQ(child.Helps(), 1);

    child.Drag(horse, Swing(child, true));
    child.app.Step(10);
    EXPECT_EQ(child.app.Stars(), 1);
}

TEST(Swings, TakesAnswersAfterARestartDuringTheFeedback) {
    Player child("swings");
    for (bool restart : {true, false}) {
        child.AwaitTurn();
        ASSERT_EQ(child.app.Stars(), 0);
        child.Choose(Swing(child, true));
        // The first right answer is cut off here and must leave no star; the second runs to its
        // end and scores.
        if (restart) child.Find("game")->Get<kit::TimedQuiz>().AgainBtnClick();
    }
    child.AwaitTurn();
    EXPECT_EQ(child.app.Stars(), 1);
}

}  // namespace
}  // namespace classic
