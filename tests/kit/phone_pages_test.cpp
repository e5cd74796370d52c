// The phone pages, in a real browser at phone size, against the running app.
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "tests/players/scripts.h"

namespace {

using namespace players;

/// Runs one of the errands of phone_browser.js while the app goes on at about real speed. Meanwhile, at every frame
/// until it says it is done, `on_tv` may act on the TV.
void Browse(drive::Driver& app, const std::string& errand, std::function<bool()> on_tv = [] { return true; }) {
    const std::string command = fmt::format("node tests/kit/phone_browser.js {} {}", app.Phone().value(), errand);
    auto browser = std::async(std::launch::async, [&] { return std::system(command.c_str()); });
    for (bool done = false; browser.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready;) {
        done = done || on_tv();
        app.Frames(1);
    }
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

TEST(PhonePages, TheDrawingPageStartsAfreshWithEveryDigit) {
    Player child("writing");
    ASSERT_TRUE(child.AwaitTurn());
    const Ref<Node> lines = child.Find("lines");
    std::optional<std::chrono::steady_clock::time_point> drawn;
    Browse(child.app, "rewrite 5", [&] {
        const auto now = std::chrono::steady_clock::now();
        if (lines->ChildCount() == 2 && !drawn) drawn = now;
        // Time enough for the page to show what it had drawn.
        if (!drawn || now - *drawn < std::chrono::seconds(3)) return false;
        child.Choose(child.Find("labels/4"));
        return true;
    });
    EXPECT_EQ(PictureOn(child.Find("model")), "digit5");
    EXPECT_EQ(lines->ChildCount(), 1) << "the strokes of the last digit came back";
    child.Shot("4-rewritten");
}

TEST(PhonePages, TheExtensionPageSuggestsTheUnitsActivity) {
    drive::Driver app;
    const auto parts = app.Course().at(4);
    app.Open(4, static_cast<int>(std::ranges::find(parts, "ExpandingPart") - parts.begin()));
    Browse(app, "activity 认识加法");
}

}  // namespace
