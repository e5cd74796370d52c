/*
 * Walks through the pages behind the menu with the remote and checks where the focus lands, what
 * is shown and what is kept. The tests share the fixture's data folder between two starts of the
 * app, so a second StartInMenu shows which settings outlast a restart. Returning the focus to the
 * opener matters beyond looks: several tests confirm at once after Back to open the same page
 * again.
 */
#include "engine/runtime.h"
#include "engine/storage/prefs.h"
#include "input/navigation/frame_focus.h"
#include "shell/menu/root_scene.h"
#include "shell/menu/settings_page.h"
#include "shell/overlay/watchers.h"
#include "shell/pages/add_navigation.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;
using namespace testing;
using RootScene::RestReminder;
using Pages = MenuTest;

TEST_F(Pages, EachIsReachedByRemoteAndLeftByBackOrItsOwnButton) {
    // Paths are relative to the pages. The rows whose opener lies in the settings come after the
    // one that closes the settings, and from then on the settings stay open beneath them.
    const struct {
        std::string opener, page, closer;
    } pages[] = {{"selection/menu/account/login", "扫码登录", "close"},
                 {"selection/menu/课程介绍", "课程介绍", "p1/close"},
                 {"selection/menu/设置", "setting", "close"},
                 {"setting/帮助", "帮助", "close"},
                 {"setting/用户协议", "用户协议", "close"},
                 {"setting/phone", "手机号登录", "close"},
                 {"setting/清除缓存", "Tip", "ok"}};
    StartInMenu();
    for (const auto& [opener, page, closer] : pages) {
        SCOPED_TRACE(page);
        // An opener inside the settings cannot be reached while they are closed. This happens
        // once, at the help row.
        if (!Page(opener)->Showing()) Press("selection/menu/设置");
        // Both ways out must give the focus back to the opener, and the second round starts from
        // there.
        for (const bool by_back : {true, false}) {
            Press(opener);
            ASSERT_TRUE(app->Focus());
            EXPECT_THAT(app->Focus()->Path(), StartsWith(Page(page)->Path()));
            by_back ? Back() : Press(page + "/" + closer);
            EXPECT_FALSE(Page(page)->Showing());
            EXPECT_EQ(app->Focus(), Page(opener));
        }
    }
}

TEST_F(Pages, BackOnTheCardsAsksBeforeLeaving) {
    StartInMenu();
    Back();
    // The dialog opens with the focus on staying, so a hasty ok does not quit.
    app->Key("ok");
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(app->Focus(), Card(1));
    Back();
    Press("确认退出程序/leave");
    EXPECT_TRUE(QuitRequested());
}

TEST_F(Pages, TheRestMinutesAreChosenFromAListAndKept) {
    StartInMenu();
    Press("selection/menu/设置");
    Press("setting/Dropdown");
    EXPECT_EQ(app->Focus(), Page("setting/Dropdown/list/40"));
    // Moving through the list chooses nothing: after Back the value is still 40, and only ok on an
    // entry changes it.
    app->Key("up");
    Back();
    EXPECT_FALSE(Page("setting/Dropdown/list")->Showing());
    EXPECT_EQ(RestReminder::tr(), 40);

    Press("setting/Dropdown");
    Press("setting/Dropdown/list/60");
    EXPECT_EQ(app->Focus(), Page("setting/Dropdown"));
    EXPECT_EQ(Recorded("eyecare", "60"), 1);

    StartInMenu();
    Press("selection/menu/设置");
    EXPECT_TRUE(Shows("60分钟"));
}

TEST_F(Pages, ClearingTheCacheShowsWhatIsLeft) {
    StartInMenu();
    // A value other than 40, so that the 40 shown after the clearing proves a reset.
    RestReminder::Set_tr(20);
    // Without a login, as the README tells it: the stars, the progress, the quiz answers and the phone's address.
    const char* kept_on_this_tv[] = {"key_data:stars", "progress_3", "M4", "IP_Index"};
    for (const char* key : kept_on_this_tv) Prefs::SetString(key, "1");
    Press("selection/menu/设置");
    EXPECT_FALSE(Shows("占用了0MB空间"));
    Press("setting/清除缓存");
    Press("Tip/ok");
    // The settings were open all along, so their texts must be renewed without reopening the page.
    EXPECT_TRUE(Shows("占用了0MB空间"));
    EXPECT_TRUE(Shows("40分钟"));
    for (const char* key : kept_on_this_tv) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

// A megabyte is 1,048,576 bytes here: 1,572,864 is exactly 1.5 of them, with no trailing zero,
// 1,000,000 is 0.9537 and becomes 0.95, and 131,072 is 0.125 and goes up to 0.13.
TEST(CacheSize, IsRoundedToHundredthsOfAMegabyte) {
    EXPECT_EQ(RootScene::GetCacheSizeNum(1'572'864), "占用了1.5MB空间");
    EXPECT_EQ(RootScene::GetCacheSizeNum(1'000'000), "占用了0.95MB空间");
    EXPECT_EQ(RootScene::GetCacheSizeNum(131'072), "占用了0.13MB空间");
}

TEST_F(Pages, TheLongOnesTurnAndReopenAtTheirBeginning) {
    StartInMenu();
    Press("selection/menu/课程介绍");
    Press("课程介绍/p1/next");
    EXPECT_EQ(app->Focus(), Page("课程介绍/p2/front"));
    Back();
    app->Key("ok");
    EXPECT_EQ(app->Focus(), Page("课程介绍/p1/next"));
    Back();

    Press("selection/menu/设置");
    Press("setting/用户协议");
    // The sheets do not wrap round: up on the first and down on the last change nothing.
    const std::pair<const char*, const char*> turns[] = {
        {"up", "1 / 3"}, {"down", "2 / 3"}, {"down", "3 / 3"}, {"down", "3 / 3"}, {"up", "2 / 3"}};
    for (const auto& [key, sheet] : turns) {
        app->Key(key);
        EXPECT_TRUE(Shows(sheet)) << sheet;
    }
    // Left at the second sheet, so the 1 / 3 below is not merely where it was.
    Back();
    app->Key("ok");
    EXPECT_TRUE(Shows("1 / 3"));
}

TEST_F(Pages, AnAddedNeighbourTakesOnlyTheArrowsThatAreFree) {
    StartInMenu();
    Back();
    // With the dialog's own navigation off, the arrows are left to the added one.
    Page("确认退出程序")->Get<input::CursorNaviBase>().SetActive(false);
    auto& added = Page("确认退出程序/stay")->Add<RootScene::AddNavigation>();
    // The vertical mode keeps up and down for itself, so the neighbour set for up is passed over
    // and the one for right is followed.
    added.mode = RootScene::NavigationMode::Vertical;
    added.up = added.right = Page("确认退出程序/leave");
    app->Key("up");
    EXPECT_EQ(app->Focus(), added.Self());
    app->Key("right");
    EXPECT_EQ(app->Focus(), added.right);
}

TEST_F(Pages, AFocusFrameStartsHiddenWhateverWasAskedBeforeItExisted) {
    StartInMenu();
    const auto framed = Node::Create("framed", Page("selection"));
    auto& focus = framed->Add<input::FrameFocus>();
    focus._frame_template = app->Node("Canvas/root")->Get<RootScene::RootScene>().card;
    // No frame has run since the component was added, so this request comes before its start and
    // is dropped there. The same call after a frame does count.
    focus.Show(true);
    app->Frames(1);
    EXPECT_FALSE(focus.Show());
    focus.Show(true);
    // The node was created empty, so its first child is the frame that the component has made.
    EXPECT_TRUE(framed->Child(0)->Showing());
}

}  // namespace
