/*
 * Plays the scene by turning the position words of the prompt into a place on the screen.
 */
#include "tests/players/scripts.h"

namespace OTT_Yiqilaizhongshu_1_0 {
namespace {

using namespace players;

/// Goes by where the spots are on the screen.
Ref<Node> NamedSpot(Player& child) {
    const auto said = [prompt = child.LastHeard("把小树")](const char* word) {
        return prompt.find(word) != prompt.npos;
    };
    std::vector<Ref<Node>> row = child.Options();
    // Keeps the upper row if the prompt says 上面, otherwise the lower one.
    std::erase_if(row, [&](Ref<Node> spot) { return (spot->WorldPosition().y > 0) != said("上面"); });
    std::ranges::sort(row, {}, [](Ref<Node> spot) { return spot->WorldPosition().x; });
    // A prompt with neither left nor right means the middle, which is the second from the left.
    const Ref<Node> spot = said("左边") ? row.front() : said("右边") ? row.back() : row.at(1);
    // A tree already planted there means that the spot was asked before.
    EXPECT_FALSE(Visible(spot->Child("planted"))) << "a spot is named twice";
    return spot;
}

TEST(PlantTrees, IsPlayedByListeningForThePosition) { PlayAlone({.scene = "plant_trees", .right = NamedSpot}); }

}  // namespace
}  // namespace OTT_Yiqilaizhongshu_1_0
