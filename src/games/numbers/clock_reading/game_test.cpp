/*
 * Checks the drawn times on their own, then plays the clock scene by turning the hands back into a
 * text. The second test never looks up the question, so hands and options have to agree.
 */
#include <cmath>
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_HuanRanYiXinDeZhong_1_0 {
namespace {

using namespace players;

TEST(ClockReading, TheThreeTimesLookAlikeAndShareNeitherHoursNorMinutes) {
    ForManyDraws([](Random& random) {
        const auto asked = random.Pick<std::string>({"12:00", "03:30", "09:45"});
        const auto texts = DrawCandidates(random, asked);
        // Minutes may end in 5 because the asked 09:45 does; the two drawn times use full tens.
        ASSERT_THAT(texts, AllOf(Contains(asked), Each(testing::MatchesRegex("(0[1-9]|1[0-2]):[0-5][05]"))));
        std::set<int> hours, minutes;
        for (const auto& text : texts) hours.insert(NumbersIn(text)[0]), minutes.insert(NumbersIn(text)[1]);
        ASSERT_TRUE(hours.size() == 3 && minutes.size() == 3);
    });
}

TEST(ClockReading, IsPlayedByReadingTheHands) {
    PlayAlone({.scene = "clock_reading", .help = Help::EveryFourth, .right = [](Player& child) {
                   // The hour hand alone tells the time: it turns a degree in two minutes.
                   const long since_twelve = std::lround(-2 * child.Find("hour_hand")->rotation);
                   EXPECT_FLOAT_EQ(child.Find("minute_hand")->rotation, since_twelve % 60 * -6);
                   return child.OptionShowing(fmt::format("{:02}:{:02}", since_twelve / 60, since_twelve % 60));
               }});
}

}  // namespace
}  // namespace OTT_HuanRanYiXinDeZhong_1_0
