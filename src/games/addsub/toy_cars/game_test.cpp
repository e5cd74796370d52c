/*
 * Checks over many draws that the questions cross ten, then plays the scene alone and with a phone
 * from one shared script.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Huishouwanjuche_1_0 {
namespace {

using namespace players;

TEST(ToyCars, EveryQuestionCrossesTen) {
    ForManyDraws([](Random& random) {
        const Question q = DrawQuestion(random);
        // 13-5=8 and 8+5=13 pass, while 18-3=15 and 4+3=7 stay on one side of ten and fail.
        ASSERT_TRUE(q.subtract ? q.left >= 10 && q.right <= 9 && q.Answer() >= 1 && q.Answer() <= 9
                               : q.left <= 9 && q.right <= 10 && q.Answer() >= 11 && q.Answer() <= 19);
    });
}

const Game kGame = {.scene = "toy_cars",
                    .right = WorkOut("question"),
                    .tap = [](Player&) { return "wanjuche3"; },
                    .after_tap =
                        [](Player& child, const std::string&) {
                            // The tap on "wanjuche3" must bring up this very picture.
                            EXPECT_THAT(PictureOn(child.Find("car")), testing::HasSubstr("fire-engine"));
                        }};

TEST(ToyCars, IsPlayedByWorkingOutTheTrailer) { PlayAlone(kGame); }

TEST(ToyCars, ShowsTheCarThatTheParentChose) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Huishouwanjuche_1_0
