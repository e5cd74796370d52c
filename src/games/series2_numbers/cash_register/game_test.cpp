/*
 * Plays the cash register by paying a price piece by piece, and checks that returned pieces can be
 * replaced. NextPiece reads the price and tray afresh, so it needs no memory between turns.
 */
#include "tests/players/scripts.h"

namespace QN_Shouyintai_1_0 {
namespace {

using namespace players;

int Worth(Ref<Node> piece) { return NumbersIn(PictureOn(piece)).front(); }

std::vector<int> Tray(Player& child) {
    std::vector<int> pieces;
    for (const std::string& picture : PicturesOn(child.Find("tray"))) pieces.push_back(NumbersIn(picture).front());
    return pieces;
}

/// As the help says: the largest piece that is not more than what is still owed.
Ref<Node> NextPiece(Player& child) {
    int owed = NumberOn(child.Find("price"));
    for (int piece : Tray(child)) owed -= piece;
    // A piece worth more than what is owed ranks as 0, so any that still fits beats it.
    return std::ranges::max(child.Find("options")->Children(), {},
                            [&](Ref<Node> piece) { return Worth(piece) <= owed ? Worth(piece) : 0; });
}

void Pay(Player& child, std::vector<int> options) {
    for (int option : options) {
        child.AwaitTurn();
        child.Choose(child.Find("options")->Child(option));
    }
}

TEST(CashRegister, IsPlayedByPayingAsTheHelpSays) {
    PlayAlone({.scene = "cash_register", .right = NextPiece, .miss = [](Player& child) { Pay(child, {4, 4, 4}); }});
}

// Reset drops the first two pieces and tray/0 gives back option 4, which leaves option 3. Adding
// options 3 and 2 makes 20 + 20 + 10 = 50.
TEST(CashRegister, PiecesTakenBackFreeTheirSlots) {
    Player child("cash_register");
    Pay(child, {0, 1});
    child.AwaitTurn();
    child.Shot("6-begun");
    child.Choose(child.Find("reset"));
    Pay(child, {4, 3});
    child.AwaitTurn();
    child.Choose(child.Find("tray/0"));
    Pay(child, {3, 2});
    EXPECT_THAT(Tray(child), ElementsAre(20, 20, 10));
    EXPECT_EQ(TextOn(child.Find("display")), "50元");
}

}  // namespace
}  // namespace QN_Shouyintai_1_0
