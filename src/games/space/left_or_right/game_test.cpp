#include "tests/players/scripts.h"

namespace OTT_WanJuWangGuo_1_0 {
namespace {

using namespace players;

std::string NameOf(Ref<Node> toy) {
    const std::string picture = PictureOn(toy);
    return picture.find("ball") != picture.npos ? "皮球" : picture.find("drum") != picture.npos ? "小鼓" : "积木";
}

/// The slot on the side that was spoken, once the toys that were named have been checked against those shown.
Ref<Node> SpokenSlot(Player& child) {
    const Ref<Node> reference = child.Find("reference");
    const std::string task = child.LastHeard("请把");
    EXPECT_THAT(task, testing::HasSubstr(NameOf(child.Find("toy")) + "放到" + NameOf(reference)));
    const bool left = task.find("左边") != task.npos;
    return child.Option(
        [&](Ref<Node> slot) { return (slot->WorldPosition().x < reference->WorldPosition().x) == left; });
}

TEST(LeftOrRight, IsPlayedByListening) {
    PlayAlone({.scene = "left_or_right", .help = Help::EveryFourth, .right = SpokenSlot});
}

}  // namespace
}  // namespace OTT_WanJuWangGuo_1_0
