/*
 * Checks the equations drawn for one fixed story, then plays the scene by ear: the script takes
 * the numbers from the narration, compares them with the ducklings pictured and picks the equation
 * they make.
 */
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_Chitanglidexiaoyazi_1_0 {
namespace {

using namespace players;

TEST(DuckPond, OffersThreeTrueEquationsOfWhichOnlyOneTellsTheStory) {
    ForManyDraws([](Random& random) {
        const std::vector<std::string> options = DrawOptions(random, "3+2=5");
        ASSERT_EQ(std::set(options.begin(), options.end()).size(), 3);
        // 2+3=5 is true as well, but would tell of two ducklings joined by three, so it may not be
        // offered beside 3+2=5.
        ASSERT_THAT(options, AllOf(Contains("3+2=5"), Not(Contains("2+3=5"))));
        for (const std::string& option : options) {
            ASSERT_EQ(ValueOf(option), NumbersIn(option).back());
            ASSERT_THAT(NumbersIn(option), Each(Le(10)));
        }
    });
}

TEST(DuckPond, IsPlayedByListeningAndThePondShowsWhatIsTold) {
    PlayAlone({.scene = "duck_pond", .right = [](Player& child) {
                   const std::string story = child.LastHeard("池塘里有");
                   const int there = NumbersIn(story).at(0), moved = NumbersIn(story).at(1);
                   const bool came = story.find("游来") != story.npos;
                   constexpr int kArrow = 1;
                   // The count takes in the arrow, hence the one less. If 2 join 3, the picture
                   // holds 5; if 2 leave 5, it still holds all 5.
                   EXPECT_EQ(CountOn(child.Find("stories")) - kArrow, came ? there + moved : there);
                   const std::string sum = fmt::format("{}{}{}=", there, came ? '+' : '-', moved);
                   return child.OptionShowing(sum + std::to_string(ValueOf(sum)));
               }});
}

}  // namespace
}  // namespace OTT_Chitanglidexiaoyazi_1_0
