/*
 * Takes the old login page through a guest's entry, a login by scanned code, a refused token, and
 * the notice and leave dialogs. Each test opens the page with Enter and presses its buttons by
 * path. What carries over between visits is the account held by Login and its protected store, so
 * tests set or read it there.
 */
#include "engine/net/http.h"
#include "engine/runtime.h"
#include "engine/storage/prefs.h"
#include "server/testing/scan_qr.h"
#include "shell/old_login/login.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;
using RootScene::Login;

class OldLogin : public MenuTest {
protected:
    // Starts in a scene other than the login, so a test can put an account or a server file in
    // place before the page first runs.
    OldLogin() { app.emplace(littlesums::Options{.data = tv.Path(), .scene = "TestCard"}); }

    void Enter() {
        app->LoadScene("Login");
        app->Step(6);
    }
    std::string Focus() const { return app->Focus() ? app->Focus()->name : ""; }
};

TEST_F(OldLogin, AGuestLightsTheLetterWithFourPressesAndReachesTheMenu) {
    Enter();
    EXPECT_EQ(Focus(), "login");
    Press("未登录/trial");
    EXPECT_THAT(Login::accountInfo().account_id.value_or(""), testing::StartsWith("游客"));

    app->Key("left");
    Back();
    // Puts in a known guest id, to show that a second trial keeps it instead of making a new one.
    Login::Set_accountInfo({"游客1"});
    Press("未登录/trial");
    EXPECT_EQ(Login::accountInfo().account_id, "游客1");

    // Three of the four presses: the third stroke is lit and the fourth is not, until "down" below
    // completes the letter.
    for (const char* key : {"ok", "up", "right"}) app->Key(key);
    EXPECT_EQ(app->Scene(), "Login") << "showing the page again begins it again";
    EXPECT_TRUE(Page("点亮Rura/lit/stroke3")->Active());
    EXPECT_FALSE(Page("点亮Rura/lit/stroke4")->Active());
    app->Key("down");
    app->AwaitScene();
    EXPECT_EQ(app->Scene(), "RootScene");
}

TEST_F(OldLogin, AScannedCodeLogsInForGoodAndNoTokenIsLogged) {
    Enter();
    Press("未登录/login");
    app->Step(3);
    EXPECT_TRUE(app->Node("Canvas/message/waiting")->Active());
    const std::string link = littlesums::ScanQr(app->Shot().EncodePng());
    ASSERT_THAT(link, testing::HasSubstr("/confirm/"));
    // Keeps the link from its last colon on, that is port and path, and puts the loopback host in
    // front, so the request stays on this machine.
    const HttpRequest confirm({.url = "http://127.0.0.1" + link.substr(link.rfind(':')), .method = "POST"});
    ASSERT_TRUE(app->StepUntil([&] { return Page("点亮Rura")->Active(); }, 10));

    const Login::AccountInfo first = Login::accountInfo();
    // Has to be an ASSERT, since the token is dereferenced at the end of the test.
    ASSERT_TRUE(first.token);
    EXPECT_FALSE(Prefs::HasKey("AccountInfo"));

    Enter();
    EXPECT_EQ(Focus(), "start");
    EXPECT_FALSE(Page("未登录/trial")->Active());
    EXPECT_EQ(Login::accountInfo().account_id, first.account_id);
    // The second visit logs in again from the stored account: the id stays the same and the
    // session token is a new one.
    EXPECT_NE(Login::accountInfo().session_token, first.session_token);
    EXPECT_FALSE(log.Has(*first.token) || log.Has(*first.session_token));
}

TEST_F(OldLogin, ARefusedLoginIsKeptUntilItIsClearedWithTheQuizRecords) {
    Login::Set_accountInfo({"7", "stale"});
    Prefs::SetInt("M21_True_MAX", 8);
    Enter();
    EXPECT_TRUE(log.Has("err,code:401"));
    // A refusal does not wipe the account; that takes the button pressed below.
    EXPECT_EQ(Login::accountInfo().token, "stale");
    EXPECT_TRUE(Page("未登录/start")->Active());

    Press("退出/again");
    app->Step(7);
    EXPECT_EQ(Focus(), "login");
    // Clearing writes a record of nulls and does not remove the key.
    EXPECT_EQ(ProtectedStore::GetString("AccountInfo"), R"({"account_id":null,"token":null,"session_token":null})");
    EXPECT_EQ(Prefs::GetInt("M21_True_MAX"), 0);
}

TEST_F(OldLogin, TheNoticeShowsForFiveSecondsAndBackAsksBeforeLeaving) {
    // The first line is the version offered, the rest is the text to show.
    WriteFile(tv / "server/notice.txt", "9.9\n有新版本");
    Enter();
    EXPECT_TRUE(Shows("有新版本"));
    app->Step(4);
    EXPECT_FALSE(Shows("有新版本"));

    Back();
    EXPECT_EQ(Focus(), "stay");
    // Back on the question counts as staying, so the focus returns to the login button.
    Back();
    EXPECT_EQ(Focus(), "login");
    Back();
    Press("退出确认/quit");
    EXPECT_TRUE(QuitRequested());
}

}  // namespace
