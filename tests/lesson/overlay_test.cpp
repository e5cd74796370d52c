/*
 * Drives the panels that lie over a lesson: dialog, help, answer, pause, rest reminder and
 * pairing. Objects are reached in two ways, by node path under MenuCanvas through Overlay and by
 * the underscore names of Navigator. Most tests open the game of unit 5 and then walk the focus
 * with keys, as a remote control would. Callbacks are counted in one member, which a test that
 * loops has to reset.
 */
#include <fmt/format.h>

#include <set>

#include "engine/runtime.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "tests/lesson/lesson_fixture.h"

namespace {

using namespace engine;
using testing::StartsWith;

class OverlayMenu : public LessonTest {
protected:
    // Confirms the opening dialog and waits until the focus is on a control of the game's own
    // Canvas; paths of the overlay begin with MenuCanvas and do not match. A timeout is not
    // reported here.
    void StartGame() {
        app->Open(kUnit, kGame);
        app->Key("ok");
        app->StepUntil([&] { return Focus().starts_with("Canvas/"); });
    }

    /// The names of the controls that the right arrow visits, in alphabetical order.
    std::string Reachable() {
        std::set<std::string> names;
        // Records before it presses, so the control focused at the start counts too. Ten steps go
        // round the longest list expected, seven names, and the set drops repeats.
        for (int step = 0; step < 10; ++step, app->Key("right")) names.insert(app->Focus() ? app->Focus()->name : "?");
        return fmt::format("{}", fmt::join(names, " "));
    }

    // The name is a path below the pause panel, such as "layout/2". If ten steps do not reach it,
    // OK still goes to whatever has the focus.
    void Choose(const std::string& name) {
        for (int step = 0; step < 10 && app->Focus() != Overlay("setting/" + name); ++step) app->Key("right");
        app->Key("ok");
    }

    Callback<> Count() {
        return {AppOwner(), [this] { ++calls; }};
    }

    int calls = 0;
};

TEST_F(OverlayMenu, FindsItsObjectsByName) {
    // Case does not matter, the first part names the panel and the second the object in it, and a
    // third is ignored.
    for (const char* name : {"dialog_ok", "DIALOG_OK", "dialog_ok_more"}) {
        EXPECT_EQ(Navigator::Get(name), Overlay("dialog/ok")) << name;
    }
    // Here an unknown second part gives the panel itself, while "dialog_none" below gives nothing.
    EXPECT_EQ(Navigator::Get("playmode_ews"), Overlay("playmode"));
    for (const char* name : {"dialog_none", "none_ok", "", "_"}) EXPECT_FALSE(Navigator::Get(name)) << name;
    // An unknown name must still give something that the whole chain can be called on.
    EXPECT_FALSE(Navigator::Register("none").Inject("a", "b").Do("c").Get(""));

    Navigator::Set("Dialog_Title", "标题");
    Navigator::Set("dialog", "ignored");
    // Unlike Get, Set does not ignore a third part: had this reached the title, the text set above
    // would be gone.
    Navigator::Set("dialog_title_more", "ignored");
    Navigator::Register("dialog");
    app->Step(0.5);
    EXPECT_TRUE(Shows("标题"));

    Navigator::Register("replay");
    EXPECT_FLOAT_EQ(Overlay("replay")->position.x, 813.34f);
    Navigator::Register("playmode");
    // With the play mode buttons registered, the replay button gives way to the left, from 813.34
    // to 391.2.
    EXPECT_FLOAT_EQ(Overlay("replay")->position.x, 391.2f);
}

TEST_F(OverlayMenu, ClickActionsAddUpAndEndWithTheScene) {
    app->Open(kUnit, kGame);
    EXPECT_TRUE(Shows(Navigator::GetCurrentGameParam()->title));
    Navigator::Set("dialog_ok", Count());
    Navigator::Set("dialog_ok", Count());
    app->Key("ok");
    EXPECT_FALSE(app->Dialog());
    EXPECT_EQ(calls, 2);

    // Presses the dialog's OK once more. Were the two actions still attached, the count would now
    // be 4.
    StartGame();
    EXPECT_EQ(calls, 2);
}

TEST_F(OverlayMenu, TheHelpAndTheAnswerCallBackUnlessTheSceneEndsFirst) {
    for (const char* action : {"error", "answer"}) {
        calls = 0;
        StartGame();
        Navigator::Do(action, Count());
        app->Step(0.5);
        EXPECT_TRUE(Overlay(action)->Showing());
        EXPECT_TRUE(app->StepUntil([&] { return calls == 1; })) << action;

        StartGame();
        Navigator::Do(action, Count());
        app->Step(0.5);
        // Opening the game again ends the scene in which the second request was made. A count of 2
        // after the wait would mean that its callback had survived.
        StartGame();
        app->Step(30);
        EXPECT_EQ(calls, 1) << action;
    }
}

TEST_F(OverlayMenu, TheAnswerPanelLeavesTheStarBarAndTheButtonsAboveItInView) {
    StartGame();
    Navigator::Do("answer", Count());
    app->Step(1);
    // Has to hold before the loop, which skips hidden parts and would prove nothing about a card
    // that is not up yet.
    ASSERT_TRUE(Overlay("answer/card")->Showing());
    for (const Ref<Node>& part : Overlay("answer")->Subtree()) {
        const Rect area = ScreenRect(*part);
        if (!part->Showing() || area == kScreen) continue;  // the veil
        for (const char* above : {"progressbar", "replay", "playmode/double", "playmode/single"}) {
            EXPECT_TRUE(area.Intersection(ScreenRect(*Overlay(above))).Empty()) << part->Path() << " covers " << above;
        }
    }
}

TEST_F(OverlayMenu, ThePausePanelOffersTheSectionsReachedAndGivesTheFocusBack) {
    app->Open(kUnit, kVideo);
    // Indexed by the stored progress, while sections are numbered from 1. Progress 0 offers two
    // sections, 1 and 2 both offer three, and 3 already offers all five.
    const char* const offered[] = {"1 2", "1 2 3", "1 2 3", "1 2 3 4 5", "1 2 3 4 5"};
    for (int progress = 0; progress < 5; ++progress) {
        Prefs::SetInt("progress_4", progress);
        Back();
        EXPECT_EQ(Focus(), "MenuCanvas/setting/layout/1");
        EXPECT_EQ(Reachable(), std::string(offered[progress]) + " Button quit") << progress;
        Choose("Button");
        EXPECT_FALSE(app->Paused());
    }

    StartGame();
    // Moves on from the control that has the focus at the start, so that giving back merely the
    // first one would be noticed.
    app->Key("right");
    const std::string before = Focus();
    Back();
    EXPECT_EQ(Focus(), "MenuCanvas/setting/layout/2");
    Back();
    EXPECT_EQ(Focus(), before);
}

TEST_F(OverlayMenu, ThePausePanelLeadsToASectionOrTheMenuAndReportsThePartThatWasLeft) {
    app->Open(kUnit, kVideo);
    Back();
    Choose("layout/2");
    ASSERT_TRUE(Reaches("picture_sums"));
    EXPECT_EQ(Focus(), "MenuCanvas/dialog/ok");
    // The report names the part that was left, counted from 1: the video is M5_1, the game M5_2.
    EXPECT_EQ(Recorded("btm_exist", "M5_1"), 1);

    Back();
    Choose("quit");
    ASSERT_TRUE(Reaches("RootScene"));
    EXPECT_FALSE(app->Paused() || app->Dialog());
    EXPECT_EQ(Recorded("btm_exist", "M5_2"), 1);
}

TEST_F(OverlayMenu, TheRestReminderCountsLessonMinutesAndHoldsTheFocusUntilDismissed) {
    Prefs::SetInt("tr", 2);
    // Starts the app again with the new limit in place. The reminder is looked up afterwards,
    // because the node has to be the new app's.
    StartInMenu(server.Url());
    const Ref<Node> reminder = Overlay("timelimit");
    app->Step(5 * 60);
    EXPECT_FALSE(reminder->Active());

    // With a limit of 2, the five minutes in the menu have not counted. After two minutes in the
    // game the reminder is still hidden, and after the third it is up.
    StartGame();
    app->Step(2 * 60);
    EXPECT_FALSE(reminder->Active());
    app->Step(60);
    EXPECT_EQ(Focus(), "MenuCanvas/timelimit/ok");

    // The pause panel opens above the reminder and takes the focus; the second Back closes it
    // again.
    Back();
    EXPECT_THAT(Focus(), StartsWith("MenuCanvas/setting/"));
    Back();
    app->Open(kUnit, kGame);
    app->Step(1.1);
    EXPECT_EQ(Focus(), "MenuCanvas/timelimit/ok") << "a new scene's dialog must not keep the focus behind it";

    app->Key("ok");
    EXPECT_EQ(Focus(), "MenuCanvas/dialog/ok");
    // Dismissing starts the count afresh. The game's dialog is still open, and minutes spent in
    // front of it count as well.
    EXPECT_FALSE(app->StepUntil([&] { return reminder->Active(); }, 2 * 60));
    EXPECT_TRUE(app->StepUntil([&] { return reminder->Active(); }, 60));
}

TEST_F(OverlayMenu, ThePairingPanelsRepeatTheirPromptTenSecondsAfterItEndsUntilHidden) {
    const std::string invite = "请爸爸妈妈一起来玩吧！", scan = "请用手机扫一扫二维码。",
                      ask = "请爸爸妈妈在手机上出题。";
    const std::pair<std::string, std::vector<std::string>> panels[] = {{"QRCodePanel", {invite, scan}},
                                                                       {"parentPanel", {ask}}};
    Navigator::Register("playmode");
    for (const auto& [name, opening] : panels) {
        const Ref<Node> panel = Navigator::Get("playmode_" + name);
        const AudioSource& voice = panel->Get<AudioSource>();
        app->TakeSaid();
        panel->Show();
        app->StepUntil([&] { return voice.Playing() && voice.clip->Words() == opening.back(); });
        // Stops at 9.8 seconds after the last prompt's end, when nothing may have been added. The
        // next 0.4 seconds cross the ten-second mark, and one repeat begins.
        app->Step(voice.clip->Length() + 9.8);
        EXPECT_EQ(app->TakeSaid(), opening);
        app->Step(0.4);
        panel->Hide();
        app->Step(30);
        // Of the two opening prompts of the first panel, just the last is repeated, and hiding the
        // panel prevents a second repeat.
        EXPECT_THAT(app->TakeSaid(), testing::ElementsAre(opening.back()));
    }
}

TEST_F(OverlayMenu, FourPressesOfBackWithinOneWindowQuitAtItsEnd) {
    // Times are absolute on the app's clock, so they must rise from call to call and lie ahead of
    // the clock.
    const auto press_at = [&](double second, int presses) {
        app->Step(second - Time::Now());
        while (presses-- > 0) app->Key("back");
    };
    press_at(30.5, 3);
    press_at(35.5, 2);
    // Together with the two presses at 35.5 this makes four in little more than a second, yet they
    // fall into different windows and do not quit.
    press_at(36.5, 2);
    press_at(39.5, 4);
    EXPECT_FALSE(QuitRequested());
    app->Step(2.5);
    EXPECT_TRUE(QuitRequested());
}

}  // namespace
