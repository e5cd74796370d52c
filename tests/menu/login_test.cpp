/*
 * Logs in from the menu by QR code, by a saved credential and by phone number, then checks the
 * screen, the focus, the log and the stored credential. SetUp leaves the app in the menu, and the
 * helpers go on from there: OpenPhonePanel has to come before KeyIn and PressShows, which work on
 * the page it opens. SignedIn takes the account id from CacheHelper and looks for it among the
 * texts shown, so it ties what is stored to what is seen.
 */
#include <cstdlib>

#include "engine/runtime.h"
#include "engine/ui/input_field.h"
#include "server/testing/scan_qr.h"
#include "services/cache_helper.h"
#include "shell/login/root_scene_login.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;
using namespace testing;

class LoginPages : public MenuTest {
protected:
    void SetUp() override { StartInMenu(); }

    /// Opens the QR page and reads its code off the screen.
    std::string ScanCode() {
        Press("selection/menu/account/login");
        app->StepUntil([&] { return Page("扫码登录")->Get<RootScene::RootSceneLogin>().qr->picture != nullptr; }, 5);
        app->Step(0.3);
        return littlesums::ScanQr(app->Shot().EncodePng());
    }
    // The id is read once, before the waiting, so the credential must be saved by then. Without a
    // login it is -1, and the wait for that text fails.
    bool SignedIn() {
        const std::string id = std::to_string(CacheHelper::GetCredential().account_id);
        return app->StepUntil([&] { return Shows(id) && !Shows("登录"); }, 5);
    }

    void OpenPhonePanel() {
        Press("selection/menu/设置");
        Press("setting/phone");
    }
    // The node names count from 0 but the digits run 1 to 9 and then 0: '1' gives (1 + 9) % 10 =
    // 0, '9' gives 8 and '0' gives 9.
    void KeyIn(const std::string& digits) {
        for (const char digit : digits) Press(fmt::format("手机号登录/keys/{}", (digit - '0' + 9) % 10));
    }
    bool PressShows(const std::string& button, const std::string& text) {
        Press("手机号登录/" + button);
        return app->StepUntil([&] { return Shows(text); }, 1.5);
    }
};

TEST_F(LoginPages, ABrowserConfirmsTheCodeAndTheLoginLastsUntilLoggingOut) {
    const std::string link = ScanCode();
    ASSERT_THAT(link, StartsWith("http"));
    ASSERT_EQ(std::system(("node tests/menu/confirm_login.js '" + link + "'").c_str()), 0);
    ASSERT_TRUE(app->StepUntil([&] { return !Page("扫码登录")->Showing(); }, 5));
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(Recorded("page_login", "login_info"), 1);
    app->Step(0.1);
    EXPECT_EQ(app->Focus(), Page("selection/menu/课程介绍"));

    // A new app starts on the same data folder, so this login can only come from what the first
    // run stored.
    StartInMenu();
    EXPECT_TRUE(SignedIn());
    Press("selection/menu/设置");
    Press("setting/退出登录");
    app->AwaitScene();
    EXPECT_TRUE(Shows("登录"));
    EXPECT_EQ(CacheHelper::GetCredential().account_id, -1);
}

TEST_F(LoginPages, BackStopsTheWaitingAndTheNextCodeIsNew) {
    const std::string first = ScanCode();
    Back();
    EXPECT_EQ(Recorded("page_login", "back"), 1);
    // A wait that went on after the page was left would show as new log lines during these two
    // seconds.
    const size_t lines = log.Lines().size();
    app->Step(2);
    EXPECT_EQ(log.Lines().size(), lines) << log.Lines().back();
    EXPECT_THAT(ScanCode(), AllOf(StartsWith("http"), Ne(first)));
}

TEST_F(LoginPages, TheMenuFollowsALoginThatComesAfterIt) {
    CacheHelper::SaveCredential(77, "token", "session");
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(app->Focus(), Card(1));
}

TEST_F(LoginPages, ANumberAndItsCodeLogInByRemoteAlone) {
    OpenPhonePanel();
    EXPECT_TRUE(PressShows("ask", "请输入有效的手机号！"));
    // PressShows returns as soon as the message is up, so this bounds how long it may stay.
    app->Step(2.1);
    EXPECT_FALSE(Shows("请输入有效的手机号！"));
    KeyIn("1");
    EXPECT_TRUE(PressShows("submit", "请输入正确的手机号！"));
    // The 1 keyed in above has to go, or the eleven digits would follow it.
    Press("手机号登录/erase");
    Press("手机号登录/number");
    KeyIn("13800138000");
    EXPECT_TRUE(PressShows("submit", "请输入正确的短信验证码！"));

    ASSERT_TRUE(PressShows("ask", "59s"));
    // The focus has moved on to the code field by now, so this confirms the field and does not ask
    // again.
    app->Key("ok");
    app->Step(60);
    EXPECT_TRUE(Shows("重新获取验证码"));
    // The eleven digits of the number and one separator fill positions 0 to 11, so the six digits
    // of the code begin at 12.
    const std::string code = ReadFile(tv / "server/outbox.txt").substr(12, 6);
    // Five digits are enough to get past the check for a missing code. The agreement is asked for
    // next, and only then is the code found wrong.
    KeyIn(code.substr(0, 5));
    EXPECT_TRUE(PressShows("submit", "请接受用户协议！"));
    Press("手机号登录/accept");
    EXPECT_TRUE(PressShows("submit", "账号信息不正确！"));
    KeyIn(code.substr(5));
    Press("手机号登录/submit");

    ASSERT_TRUE(app->StepUntil(CacheHelper::IsLoggedIn, 5));
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(app->Focus(), Page("selection/menu/设置"));
    EXPECT_FALSE(log.Has(*CacheHelper::State().s_session_token));
}

TEST_F(LoginPages, TheKeyboardTypesIntoTheFieldThatHasTheFocus) {
    OpenPhonePanel();
    const auto type = [&](const std::string& digits) {
        for (const char digit : digits) app->Key(std::string(1, digit));
    };
    const auto text = [&](const std::string& field) { return Page("手机号登录/" + field)->Get<InputField>().text; };
    Reach("手机号登录/number");
    type("1380013");
    Reach("手机号登录/code");
    type("42");
    // Confirming starts the editing of the number, and walking away must end it, or the 7 would
    // land there.
    Press("手机号登录/number");
    Reach("手机号登录/code");
    type("7");
    EXPECT_EQ(text("number"), "1380013");
    EXPECT_EQ(text("code"), "427") << "a field that was being edited gives the keys up with the focus";
    Reach("手机号登录/keys/4");
    type("5");
    EXPECT_EQ(text("code"), "4275") << "away from the fields, where the keys on the screen go";
}

TEST_F(LoginPages, AButtonThatIsSwitchedOffIsNoFocus) {
    OpenPhonePanel();
    Press("手机号登录/number");
    KeyIn("13800138000");
    Press("手机号登录/ask");
    ASSERT_TRUE(app->StepUntil([&] { return Shows("59s"); }, 1.5));
    EXPECT_EQ(app->Focus(), Page("手机号登录/code"));
    // Five rounds of three steps right and three down, with the focus checked after every step.
    for (int i = 0; i < 30; ++i) {
        app->Key(i % 6 < 3 ? "right" : "down");
        EXPECT_NE(app->Focus(), Page("手机号登录/ask"));
    }
    Reach("手机号登录/code");
    app->Key("ok");
    EXPECT_TRUE(Page("手机号登录/code")->Get<InputField>().Editing());
}

TEST_F(LoginPages, ErasingWithTheKeyboardDoesNotQuit) {
    OpenPhonePanel();
    Press("手机号登录/number");
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) app->Key(digit);
    // Nine digits less eight leave the 1. The presses come three frames apart, a pace at which the
    // back key would count as hammering.
    for (int i = 0; i < 8; ++i) {
        Input::FeedKey(Key::Backspace, true);
        Input::FeedKey(Key::Backspace, false);
        app->Frames(3);
    }
    app->Step(3);
    // The bar is the caret, so the field is still being edited.
    EXPECT_TRUE(Shows("1|"));
    EXPECT_FALSE(QuitRequested());
}

}  // namespace
