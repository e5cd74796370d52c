/*
 * Checks the choice of shut houses for each answer, then plays the scene alone and with a parent,
 * finding the house from the spoken clue.
 */
#include "question.h"
#include "tests/players/places.h"
#include "tests/players/scripts.h"

namespace OTT_Miludefangzi_1_0 {
namespace {

using namespace players;

const Game kGame{
    .scene = "find_the_house",
    .right = [](Player& child) { return OptionBeside(child, "options", child.LastHeard("住在")); },
    .after_tap = [](Player& child,
                    const std::string& op) { EXPECT_THAT(PictureOn(child.Find("bubble")), testing::HasSubstr(op)); },
};

TEST(FindTheHouse, TheOtherShutHousesStandInTheOtherRowAndOutOfLine) {
    // For answer 0, in the back row, house 3 is in line and drops out, which leaves 4 and 5 with
    // the answer last. For answer 3, in front, the answer comes first: 3, 1, 2.
    const std::vector<std::vector<int>> by_answer{{4, 5, 0}, {3, 5, 1}, {3, 4, 2}, {3, 1, 2}, {4, 0, 2}, {5, 0, 1}};
    for (int answer = 0; answer < 6; ++answer) EXPECT_EQ(Candidates(answer, {3, 4, 5}, {0, 1, 2}), by_answer[answer]);
}

TEST(FindTheHouse, IsPlayedByFollowingTheClues) { PlayAlone(kGame); }

TEST(FindTheHouse, TheParentChoosesWhoGetsTheLetter) { PlayWithPhone(kGame); }

}  // namespace
}  // namespace OTT_Miludefangzi_1_0
