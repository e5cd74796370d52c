/*
 * Checks the drawing of seats alone, then plays the game both in its lesson scene and in the one
 * outside lessons. The player reads the row and number off the ticket and finds the seat by its
 * place on the screen, so one search serves both scenes, whatever order they list their seats in.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_ZhaoZuoWei_1_0 {
namespace {

using namespace players;

/// Counts rows from the top of the screen and seats from its left.
Ref<Node> SeatOnTicket(Player& child) {
    const std::vector<int> ticket = NumbersIn(TextOn(child.Find("ticket")));
    return child.Option([&](Ref<Node> seat) {
        std::vector<int> place{1, 1};
        for (const auto& other : child.Options()) {
            const engine::Vec2 way = other->WorldPosition() - seat->WorldPosition();
            // `way` leads from this seat to another. A seat above in the same column adds a row,
            // and one to the left in the same row adds a number: the middle seat of the lower row
            // comes to {2, 2}.
            place[0] += way.y > 1 && std::abs(way.x) < 1;
            place[1] += way.x < -1 && std::abs(way.y) < 1;
        }
        return place == ticket;
    });
}

TEST(SeatTickets, NoTicketRepeatsOneOfTheLastThree) {
    // -1 is no seat, so the first draws are compared only with seats that were really drawn.
    std::vector<int> previous, last_three{-1, -1, -1};
    ForManyDraws([&](Random& random) {
        const int seat = DrawSeat(random, previous);
        ASSERT_THAT(seat, AllOf(Ge(0), Le(5)));
        ASSERT_THAT(last_three, Not(Contains(seat)));
        last_three = {seat, last_three[0], last_three[1]};
    });
}

TEST(SeatTickets, IsPlayedByRowAndSeat) {
    PlayAlone({.scene = "seat_tickets", .help = Help::EveryFourth, .right = SeatOnTicket});
}

TEST(SeatTickets, OutsideALessonItHintsAtEveryThirdTryAndStaysAtTheEnd) {
    Player child("GameLogic1");
    for (size_t tries = 0; child.AwaitTurn() && tries < 7; ++tries) {
        // Every choice in this loop is wrong, so 0 hints are due for tries 0 to 2, 1 for 3 to 5,
        // and 2 at 6.
        ASSERT_EQ(child.Heard().size(), tries / 3);
        child.Choose(child.Option([&](Ref<Node> seat) { return seat != SeatOnTicket(child); }, false));
    }
    for (int solved = 0; solved < 5 && child.AwaitTurn(); ++solved) child.Choose(SeatOnTicket(child));
    child.app.Step(5.5);
    child.Shot("end");
    child.app.Step(20);
    EXPECT_EQ(child.Heard().back(), "你真棒！座位都找对啦！");
    EXPECT_EQ(child.app.Stars(), 5);
    EXPECT_FALSE(child.Ended());
}

}  // namespace
}  // namespace OTT_ZhaoZuoWei_1_0
