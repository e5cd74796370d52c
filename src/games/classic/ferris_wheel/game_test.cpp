/*
 * Plays the wheel by counting on from a cabin that still shows its number, with picks, with drags
 * and with both mixed. The helpers read what is visible at that moment, so Marked and PieceForMark
 * move on as the blanks fill.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace classic {
namespace {

using namespace players;

/// The cabins in which that part shows.
std::vector<Ref<Node>> CabinsWith(Player& child, const std::string& part) {
    std::vector<Ref<Node>> cabins = child.Find("cabins")->Children();
    std::erase_if(cabins, [&](Ref<Node> cabin) { return !Visible(cabin->Child(part)); });
    return cabins;
}

/// Found by counting on from a cabin that has its number.
Ref<Node> PieceFor(Player& child, Ref<Node> cabin) {
    const Ref<Node> known = CabinsWith(child, "number").at(0);
    // If cabin 1 shows 8, cabin 4 needs 8 + 4 - 1 = 11. Counting back works the same way.
    const std::string number = std::to_string(NumberOn(known) + cabin->Index() - known->Index());
    return child.OptionShowing(number);
}

Ref<Node> Marked(Player& child) { return CabinsWith(child, "blank/mark").at(0); }

Ref<Node> PieceForMark(Player& child) { return PieceFor(child, Marked(child)); }

TEST(FerrisWheel, ThePiecesAreTheMissingNumbers) {
    ForManyDraws([](Random& random) {
        const Wheel wheel = DrawWheel(random);
        ASSERT_THAT(wheel.first, AllOf(Ge(1), Le(15)));
        for (int cabin : wheel.empty)
            ASSERT_TRUE(OffersOnce(wheel.pieces, wheel.first + cabin, 3, wheel.first, wheel.first + 5));
    });
}

TEST(FerrisWheel, IsPlayedByRemoteFollowingTheMark) {
    PlayAlone({.scene = "ferris_wheel", .right = PieceForMark, .miss = [](Player& child) {
                   const Ref<Node> right = PieceForMark(child);
                   // Nothing is judged until three pieces are placed. The first is wrong on
                   // purpose, so the try fails whatever the two picks after it are.
                   child.Choose(child.Option([&](Ref<Node> piece) { return piece != right; }, false));
                   for (int pick = 0; pick < 2 && child.AwaitTurn(); ++pick) child.Choose(child.app.Focus());
               }});
}

TEST(FerrisWheel, OnlyEmptiedCabinsTakeADropAndTheLastDropIsJudged) {
    Player child("ferris_wheel");
    child.AwaitTurn();
    const auto empty = CabinsWith(child, "blank");
    const Ref<Node> piece = PieceFor(child, empty[0]), holder = piece->Parent();
    // This cabin kept its number and its blank is hidden, so the piece must go back to its holder.
    child.Drag(piece, CabinsWith(child, "number").at(0));
    ASSERT_EQ(piece->Parent(), holder);

    child.Drag(piece, empty[1]);
    // The mascot is no slot. The piece must return to the second empty cabin, from which it was
    // lifted, and not to its holder.
    child.Drag(piece, child.Find("mascot"));
    ASSERT_EQ(piece->Parent(), empty[1]->Child("blank/slot")) << "it returns to where it was lifted from";
    // The first of these drags moves the piece from the second empty cabin to its own, which frees
    // the second for the right one.
    for (const auto& cabin : empty) child.Drag(PieceFor(child, cabin), cabin);
    child.app.Step(2);
    child.Shot("6-turning");
    child.AwaitTurn();
    EXPECT_EQ(child.app.Stars(), 1);
}

TEST(FerrisWheel, TheMarkSkipsACabinFilledByHand) {
    Player child("ferris_wheel");
    child.AwaitTurn();
    child.Drag(PieceForMark(child), Marked(child));
    // The drag has filled the first blank, so the mark now asks for another piece; this click and
    // the choice below fill the remaining two.
    child.Click(PieceForMark(child));
    child.Choose(PieceForMark(child));
    child.AwaitTurn();
    EXPECT_EQ(child.app.Stars(), 1);
}

}  // namespace
}  // namespace classic
