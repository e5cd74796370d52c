/*
 * Tests which solids are drawn together, then plays the scene by matching the spoken sentence with
 * the name of each option's picture.
 */
#include <map>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Woshuonizhao_1_0 {
namespace {

using namespace players;

TEST(SolidNaming, EachSolidIsAskedOnceWithoutTheOneThatFollowsIt) {
    ForManyDraws([](Random& random) {
        std::map<int, std::vector<int>> shown;
        // The questions come in random order, so they are filed by answer. A solid that was never
        // asked would turn up below with an empty list and fail.
        for (const Data& question : DrawQuestions(random)) shown[question.answer] = question.cores;
        for (int solid = 0; solid < kSolids; ++solid) ASSERT_TRUE(OffersOnce(shown[solid], solid, 4, 0, 4));
        ASSERT_THAT(shown[0], Not(Contains(1)));
        // The solid left out wraps round at the end: for 4 it is (4 + 1) % 5 = 0.
        ASSERT_THAT(shown[4], Not(Contains(0)));
    });
}

TEST(SolidNaming, IsPlayedByListening) {
    const std::map<std::string, std::string> solids = {{"请找出正方体。", "cube"},
                                                       {"请找出长方体。", "cuboid"},
                                                       {"请找出球体。", "sphere"},
                                                       {"请找出圆柱体。", "cylinder"},
                                                       {"请找出圆锥体。", "cone"}};
    PlayAlone({.scene = "solid_naming", .right = [&](Player& child) {
                   const std::string solid = solids.at(child.LastHeard("请找出"));
                   return child.Option([&](Ref<Node> option) {
                       // Part of a name is enough here, and cube and cuboid still stay apart,
                       // since neither word contains the other.
                       return PictureOn(option->Child("picture")).find(solid) != std::string::npos;
                   });
               }});
}

}  // namespace
}  // namespace OTT_Woshuonizhao_1_0
