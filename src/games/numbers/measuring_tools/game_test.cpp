/*
 * Checks that tools are drawn one per kind with varying pictures, then plays the scene by ear. The
 * player matches words in the spoken question with picture names, so a clip filed under the wrong
 * kind fails.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0 {
namespace {

using namespace players;
using testing::ContainsRegex, testing::HasSubstr, testing::Value;

TEST(MeasuringTools, EveryQuestionShowsOneToolOfEachKindAndEveryPictureHasItsTurn) {
    std::set<std::pair<int, int>> seen;
    ForManyDraws([&](Random& random) {
        std::vector<int> kinds;
        for (const Tool& tool : DrawCandidates(random, {1, 2, 3})) {
            kinds.push_back(tool.kind);
            seen.emplace(tool.kind, tool.picture);
        }
        ASSERT_THAT(kinds, UnorderedElementsAre(0, 1, 2));
    });
    // Counts of 1, 2 and 3 allow six pairs of kind and picture. All must turn up over the many
    // draws, and none outside them.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}));
}

TEST(MeasuringTools, IsPlayedByListeningForWhatIsMeasured) {
    PlayAlone({.scene = "measuring_tools", .help = Help::EveryFourth, .right = [](Player& child) {
                   const std::string asked = child.LastHeard("哪个工具");
                   // A question about neither length nor weight is taken to be about time.
                   const char* tools = Value(asked, HasSubstr("长短"))   ? "ruler|tape"
                                       : Value(asked, HasSubstr("轻重")) ? "balance|scale"
                                                                         : "clock|watch";
                   return child.Option([&](Ref<Node> slot) { return Value(PictureOn(slot), ContainsRegex(tools)); });
               }});
}

}  // namespace
}  // namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0
