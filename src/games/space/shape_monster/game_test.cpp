#include <map>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_XingZhuangXiaoGuai_1_0 {
namespace {

using namespace players;

TEST(ShapeMonster, TheNamedShapeIsOfferedOnce) {
    ForManyDraws([](Random& random) {
        const int quest = random.Range(0, 4);
        ASSERT_TRUE(OffersOnce(DrawCandidates(random, quest, 4), quest, 3, 0, 3));
    });
}

TEST(ShapeMonster, IsPlayedByTheSpokenNames) {
    const std::map<std::string, std::string> shapes{{"我想变成圆形！", "circle"},
                                                    {"我想变成三角形！", "triangle"},
                                                    {"我想变成正方形！", "square"},
                                                    {"我想变成长方形！", "rectangle"}};
    PlayAlone({.scene = "shape_monster", .help = Help::EveryFourth, .right = [&](Player& child) {
                   const std::string shape = shapes.at(child.LastHeard("我想变成"));
                   return child.Option([&](Ref<Node> option) { return PictureOn(option).find(shape) != shape.npos; });
               }});
}

}  // namespace
}  // namespace OTT_XingZhuangXiaoGuai_1_0
