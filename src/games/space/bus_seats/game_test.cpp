/*
 * Fills the bus by repeated draws to check their order, then plays the scene by finding the seat
 * that the last spoken wish describes.
 */
#include "question.h"
#include "tests/players/places.h"
#include "tests/players/scripts.h"

namespace OTT_ShangChe_1_0 {
namespace {

using namespace players;

TEST(BusSeats, EverySeatIsFilledAfterTheNeighbourThatDescribesIt) {
    ForManyDraws([](Random& random) {
        Taken taken{};
        taken[kFirstPassenger] = true;
        // Five draws and the first passenger make six, so all seats end up taken only if no draw
        // repeats a seat.
        for (int passenger = 0; passenger < 5; ++passenger) {
            const Quest quest = _quests[DrawQuest(random, taken)];
            ASSERT_TRUE(taken[quest.reference]);
            taken[quest.seat] = true;
        }
        ASSERT_THAT(taken, Each(true));
    });
}

TEST(BusSeats, IsPlayedByFollowingTheWishes) {
    PlayAlone({.scene = "bus_seats", .help = Help::EveryFourth, .right = [](Player& child) {
                   return OptionBeside(child, "options", child.LastHeard("想坐在"));
               }});
}

}  // namespace
}  // namespace OTT_ShangChe_1_0
