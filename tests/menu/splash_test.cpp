/*
 * Follows the app from switching on to the menu, with a notice, with no server and from a foreign
 * scene. The fixture's SwitchOn stops at the splash, so the tests can measure in app time what
 * happens before the menu.
 */
#include "engine/runtime.h"
#include "shell/startup/logo.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;
using namespace testing;
using Splash = MenuTest;

TEST_F(Splash, LeadsToTheFirstCardSoonAfterItsChime) {
    SwitchOn();
    app->Step(0.4);
    EXPECT_EQ(app->Scene(), "Logo");
    ASSERT_TRUE(app->StepUntil([&] { return app->Scene() == "RootScene"; }, 3));
    app->Step(0.1);
    EXPECT_EQ(app->Focus(), Card(1));
    EXPECT_THAT(app->TakeSaid(), ElementsAre(HasSubstr("数一数")));
    EXPECT_EQ(Recorded("click_activate", "Ruvelle"), 1);
}

TEST_F(Splash, ShowsTheUpdateNoticeForAsLongAsItIsSpoken) {
    // Written before the app starts, since the notice is shown during the splash. The second line
    // is the text expected on the screen.
    WriteFile(tv / "server/notice.txt", "99.0\n多了三个新游戏");
    SwitchOn();
    ASSERT_TRUE(app->StepUntil([&] { return Shows("多了三个新游戏"); }, 3));
    // Taken in the moment the notice appears, so the end of its speech is now plus the length of
    // the clip.
    const double end = Time::Now() + app->Node("Canvas/splash")->Get<AudioSource>().clip->Length();
    ASSERT_TRUE(app->StepUntil([&] { return !Shows("多了三个新游戏"); }));
    EXPECT_NEAR(Time::Now(), end, 0.1);
    app->ReachMenu();
}

TEST_F(Splash, WithTheServerDownItSaysSoAndQuits) {
    SwitchOn("http://127.0.0.1:1");
    ASSERT_TRUE(app->StepUntil([&] { return Shows("下载失败了"); }));
    // Together with the 0.4 below this places the quitting between 4.8 and 5.2 seconds after the
    // message.
    app->Step(4.8);
    EXPECT_FALSE(QuitRequested());
    app->Step(0.4);
    EXPECT_TRUE(QuitRequested());
    EXPECT_NE(ExitCode(), 0);
    EXPECT_TRUE(log.Has("cannot download the course from http://127.0.0.1:1"));
}

TEST(GoScene, LeavesAnySceneForTheMenuAfterFiveSeconds) {
    drive::Driver app;
    app.ReachMenu();
    app.LoadScene("TestCard");
    Node::Create("timer")->Add<RootScene::GoScene>();
    app.Step(4.9);
    EXPECT_EQ(app.Scene(), "TestCard");
    EXPECT_TRUE(app.StepUntil([&] { return app.Scene() == "RootScene"; }, 1));
}

}  // namespace
