/*
 * Checks that the pools give every hour and every fifth minute once, then plays the scene alone
 * and with a parent. ReadTheClock serves both steps: it reads the hands and looks at the hour
 * wagon to tell which number is due. The last test follows a wrong and a right hour from the phone
 * and then a wrong minute.
 */
#include <cmath>
#include <set>

#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_ShiJianMaoMaoChong_1_0 {
namespace {

using namespace players;

TEST(HourAndMinute, TwelveQuestionsAskEveryHourAndEveryFifthMinute) {
    Random random;
    std::vector<int> hours = DrawHours(random), minutes = DrawMinutes(random);
    std::set<int> hours_asked, minutes_asked;
    for (int i = 0; i < 12; ++i) {
        const Reading hour = NextReading(random, hours), minute = NextReading(random, minutes);
        // insert().second is false for a repeat, so twelve passes over twelve values prove that
        // each came once.
        EXPECT_TRUE(OffersOnce(hour.cands, hour.value, 4, 1, 12) && hours_asked.insert(hour.value).second);
        EXPECT_TRUE(OffersOnce(minute.cands, minute.value, 4, 0, 55) && minutes_asked.insert(minute.value).second);
        EXPECT_EQ(minute.value % 5, 0);
    }
}

/// The option for the first empty wagon, read off the hands.
Ref<Node> ReadTheClock(Player& child) {
    const int minute = std::lround(-child.Find("minute_hand")->rotation / 6);
    // Half a degree per minute: -102.5 gives 205, which is 3 hours and 25 minutes.
    const int minutes_by_hour_hand = std::lround(-child.Find("hour_hand")->rotation * 2);
    EXPECT_EQ(minutes_by_hour_hand % 60, minute) << "the hour hand moves with the minutes";
    const bool hour_due = TextOn(child.Find("hour/blank")).empty();
    return child.OptionShowing(fmt::format("{:02}", hour_due ? minutes_by_hour_hand / 60 : minute));
}

const Game kGame = {
    .scene = "hour_and_minute", .help = Help::EveryFourth, .right = ReadTheClock, .tap = [](Player& child) {
        // The phone answers with the option's position, not with its caption.
        return std::to_string(ReadTheClock(child)->Index());
    }};

TEST(HourAndMinute, IsPlayedByReadingTheHands) { PlayAlone(kGame); }

TEST(HourAndMinute, IsPlayedWithAParent) { PlayWithPhone(kGame); }

TEST(HourAndMinute, TheParentTriesTheHourAgainAndAWrongMinuteKeepsIt) {
    Player child(kGame.scene);
    ASSERT_TRUE(child.AwaitTurn());
    ASSERT_NO_FATAL_FAILURE(Pair(child));
    const int right = ReadTheClock(child)->Index();
    // Noted before the taps, because ReadTheClock returns the minute once the hour is filled.
    const std::string hour = TextOn(ReadTheClock(child));
    for (int op : {(right + 1) % 4, right}) {
        // Runs before both taps, so it also shows that the wrong one left the wagon empty.
        EXPECT_EQ(TextOn(child.Find("hour/blank")), "");
        child.phone.Tap(std::to_string(op));
        child.app.Step(2);
    }
    child.Choose(child.Find("options")->Child((ReadTheClock(child)->Index() + 1) % 4));
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(TextOn(child.Find("hour/blank")), hour);
    EXPECT_EQ(TextOn(child.Find("minute/blank")), "");
}

}  // namespace
}  // namespace OTT_ShiJianMaoMaoChong_1_0
