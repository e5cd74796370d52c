/*
 * Tests which items are shown together, then plays the scene by looking for the option whose
 * Chinese name occurs in the bin's spoken wish.
 */
#include <map>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Lajifenlei_1_0 {
namespace {

using namespace players;

TEST(Sorting, EachItemIsAskedOnceBesideTheFirstTwoOthers) {
    ForManyDraws([](Random& random) {
        std::map<int, std::vector<int>> shown;
        for (const Data& question : DrawQuestions(random, 5)) shown[question.item] = question.list;
        // Items 0 and 1 are both shown among 0, 1 and 2, hence the `max`; item 4 is shown with 0
        // and 1.
        for (int item = 0; item < 5; ++item) ASSERT_THAT(shown[item], UnorderedElementsAre(0, 1, std::max(item, 2)));
    });
}

TEST(Sorting, IsPlayedByListeningToTheBin) {
    const std::map<std::string, std::string> names = {
        {"battery", "电池"}, {"roll-of-paper", "卫生纸"}, {"newspaper", "报纸"}, {"t-shirt", "衣服"},
        {"package", "纸箱"}, {"leafy-green", "菜叶"},     {"bread", "面包"}};
    PlayAlone({.scene = "sorting", .right = [&](Player& child) {
                   const std::string wish = child.LastHeard("给我");
                   return child.Option(
                       [&](Ref<Node> option) { return wish.find(names.at(PictureOn(option))) != wish.npos; });
               }});
}

}  // namespace
}  // namespace OTT_Lajifenlei_1_0
