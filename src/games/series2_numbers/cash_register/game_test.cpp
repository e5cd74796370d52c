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

/// A piece with which `owed` can be paid in exactly `pieces` goes.
Ref<Node> NextPiece(Player& child, int owed, size_t pieces) {
    for (const auto& piece : child.Find("options")->Children()) {
        if (pieces == 1 ? Worth(piece) == owed : !!NextPiece(child, owed - Worth(piece), pieces - 1)) return piece;
    }
    return nullptr;
}

void Pay(Player& child, std::vector<int> options) {
    for (int option : options) {
        child.AwaitTurn();
        child.Choose(child.Find("options")->Child(option));
    }
}

TEST(CashRegister, IsPlayedByPayingWithThreePieces) {
    PlayAlone({.scene = "cash_register",
               .right =
                   [](Player& child) {
                       int owed = NumberOn(child.Find("price"));
                       for (int piece : Tray(child)) owed -= piece;
                       return NextPiece(child, owed, 3 - Tray(child).size());
                   },
               .miss = [](Player& child) { Pay(child, {4, 4, 4}); }});
}

TEST(CashRegister, APieceTakenBackFreesItsSlot) {
    Player child("cash_register");
    Pay(child, {4, 3});
    child.AwaitTurn();
    child.Choose(child.Find("tray/0"));
    Pay(child, {3, 2});
    EXPECT_THAT(Tray(child), ElementsAre(20, 20, 10));
    EXPECT_EQ(TextOn(child.Find("display")), "50元");
}

}  // namespace
}  // namespace QN_Shouyintai_1_0
