/*
 * Checks the drawn subtractions by themselves, then plays the scene alone and with a phone from
 * one shared script, which works out the right doll from the question shown.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Shuzziwawaji_1_0 {
namespace {

using namespace players;

TEST(ClawMachine, NoAnswerComesTwiceInARow) {
    int previous = -1;
    ForManyDraws([&](Random& random) {
        const Question q = DrawQuestion(random, previous);
        // The exchange stores this answer and yields the one before. The first comparison is with
        // -1, which no difference here can equal.
        ASSERT_TRUE(q.num1 <= 10 && q.Answer() >= 0 && q.Answer() != std::exchange(previous, q.Answer()));
    });
}

const Game kGame = {.scene = "claw_machine",
                    .right = WorkOut("question"),
                    .tap = [](Player&) { return "wawa2"; },
                    .after_tap =
                        [](Player& child, const std::string&) {
                            for (const auto& doll : child.Options()) EXPECT_THAT(PicturesOn(doll), Contains("panda"));
                        }};

TEST(ClawMachine, IsPlayedBySubtracting) { PlayAlone(kGame); }

TEST(ClawMachine, HoldsTheDollsThatTheParentChose) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Shuzziwawaji_1_0
