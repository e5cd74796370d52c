// The phone pages, in a real browser at phone size, against the running app.
#include <cstdlib>
#include <future>
#include <thread>

#include "tests/players/scripts.h"

namespace {

using namespace players;

/// Runs one of the errands of phone_browser.js while the app goes on at about real speed.
void Browse(drive::Driver& app, const std::string& errand) {
    const std::string command = fmt::format("node tests/kit/phone_browser.js {} {}", app.Phone().value(), errand);
    auto browser = std::async(std::launch::async, [&] { return std::system(command.c_str()); });
    while (browser.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) app.Frames(1);
    ASSERT_EQ(browser.get(), 0) << command;
}

void InviteParent(Player& child) {
    ASSERT_TRUE(child.AwaitTurn());
    child.Press("playmode/double");
}

TEST(PhonePages, TheNumberPadSetsTheQuestion) {
    Player child("truck_subtraction");
    InviteParent(child);
    Browse(child.app, "number 17");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(ValueOf(TextOn(child.Find("sum"))), 17);
}

TEST(PhonePages, TheButtonPageShowsItsPicturesAndSendsATap) {
    Player child("toy_cars");
    InviteParent(child);
    Browse(child.app, "picture 1");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_THAT(PictureOn(child.Find("car")), testing::HasSubstr("taxi"));
}

TEST(PhonePages, TheDrawingPageSendsItsStrokes) {
    Player child("writing");
    ASSERT_TRUE(child.AwaitTurn());
    Browse(child.app, "draw 2");
    EXPECT_EQ(child.Find("lines")->ChildCount(), 2);
}

TEST(PhonePages, TheExtensionPageSuggestsTheUnitsActivity) {
    drive::Driver app;
    const auto parts = app.Course().at(4);
    app.Open(4, static_cast<int>(std::ranges::find(parts, "ExpandingPart") - parts.begin()));
    Browse(app, "activity 认识加法");
}

}  // namespace
