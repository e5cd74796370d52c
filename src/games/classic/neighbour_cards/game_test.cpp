/*
 * Checks drawn rows over many random draws, then plays the scene by remote, by dragging and by a
 * mix of both. The wanted card is worked out from the number on the middle one, so the scripts
 * hold for whatever row comes up.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace classic {
namespace {

using namespace players;

/// The card that is so much more than the middle one.
Ref<Node> Card(Player& child, int more) { return child.OptionShowing(NumberOn(child.Find("given")) + more); }

// Returns null for an empty blank, and checks on each call that no blank holds two cards.
Ref<Node> In(Player& child, const std::string& blank) {
    const auto placed = child.Find(blank + "/slot")->Children();
    EXPECT_LE(placed.size(), 1u) << "a blank was filled twice";
    return placed.empty() ? nullptr : placed.front();
}

TEST(NeighbourCards, BothNeighboursAreAmongFourDifferentCards) {
    ForManyDraws([](Random& random) {
        const NeighbourRow row = DrawNeighbourRow(random);
        ASSERT_TRUE(OffersOnce(row.options, row.middle - 1, 4, 1, 10));
        // OffersOnce is asked about the lower neighbour alone, so the upper one needs its own
        // check.
        ASSERT_THAT(row.options, Contains(row.middle + 1));
    });
}

TEST(NeighbourCards, IsPlayedByRemoteAndTheOrderMatters) {
    PlayAlone({.scene = "neighbour_cards",
               .right = [](Player& child) { return Card(child, In(child, "before") ? 1 : -1); },
               .miss =
                   [](Player& child) {
                       // Picks fill the blanks from the left: with 5 in the middle, this puts 6
                       // before it and 4 after it, the right cards in the wrong places.
                       child.Choose(Card(child, 1));
                       child.AwaitTurn();
                       child.Choose(Card(child, -1));
                   }});
}

TEST(NeighbourCards, DraggedCardsGoInAnyOrderAndWaitForTheButton) {
    Player child("neighbour_cards");
    child.AwaitTurn();
    for (int row = 0; row < 2; ++row) {
        child.Drag(Card(child, 1), child.Find("after"));
        child.Drag(Card(child, -1), child.Find("before"));
        // This card is already placed. Letting it go off the row must not undo the row, which the
        // button still has to score.
        child.Drag(Card(child, 1), child.Find("mascot"));
        child.app.Step(6);
        child.Shot("6-confirm");
        ASSERT_EQ(child.app.Stars(), row);

        row == 0 ? child.Click(child.Find("ensure")) : child.Choose(child.Find("ensure"));
        child.app.Step(6);
        ASSERT_EQ(child.app.Stars(), row + 1);
    }
}

TEST(NeighbourCards, APickAfterADragFillsTheBlankThatIsLeft) {
    Player child("neighbour_cards");
    child.AwaitTurn();
    const Ref<Node> less = Card(child, -1), more = Card(child, 1), holder = more->Parent();
    child.Drag(less, child.Find("before"));
    // A click on a placed card must neither move it nor fill the other blank, as checked after the
    // loop.
    child.Click(less);
    for (const char* no_place : {"before", "given", "mascot"}) {
        child.Drag(more, child.Find(no_place));
        ASSERT_EQ(more->Parent(), holder) << no_place;
        ASSERT_EQ(more->position, engine::Vec2(0));
    }
    ASSERT_EQ(In(child, "before"), less);
    ASSERT_FALSE(In(child, "after"));

    // The last blank is filled by a pick, so the row is judged without the button.
    child.Choose(more);
    child.app.Step(6);
    EXPECT_EQ(child.app.Stars(), 1);
}

}  // namespace
}  // namespace classic
