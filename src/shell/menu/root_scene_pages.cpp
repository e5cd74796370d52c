// The course menu's ways in and out of its sub-pages, and what each records.
#include "engine/runtime.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"
#include "services/trace_helper.h"
#include "shell/login/phone_login.h"
#include "shell/menu/root_scene.h"
#include "shell/navigator/navigator.h"

namespace RootScene {

using namespace engine;
namespace Host = CommunicationAppToAndroid;

namespace {

// Remembers the last press for events recorded later, such as the one at the end of a QR login. A
// caller that names no page overwrites the old one with "无" (none).
void NotePress(std::string label, std::string from_page = "无") {
    Host::State().last_key = std::move(label);
    Host::State().from_page = std::move(from_page);
}

}  // namespace

void RootScene::NaviBack() {
    // Depth 1 is the cards themselves, which are not closed; there Back opens the page that asks
    // about leaving.
    if (stacker->Depth() > 1) return stacker->NavigateBack();
    stacker->NavigateTo("确认退出程序");
    Host::DurnayTracer("page_exit", {});
}

void RootScene::ClosePages() {
    while (stacker->Depth() > 1) {
        // Set anew before each page is closed, ahead of anything the closing may set off.
        Host::State().can_record = false;
        stacker->NavigateBack();
    }
}

void RootScene::ClickLoginFace() {
    NotePress("登录");
    // Survives ClickLogin() only when the cards are on top; with pages open, ClosePages() sets it
    // back to false.
    Host::State().can_record = true;
    ClickLogin(Host::State().from_page);
}

void RootScene::ClickLogin(const std::string& from) {
    // Clears the stack first, so that the login page lies directly on the cards and closing it
    // leads back to them.
    ClosePages();
    stacker->NavigateTo(NavigatorStacker::kQrLoginPage);
    Say("menu/PY_tongyong3");
    // Built once for both reports, the first of which gets its own copy. `from` may refer to
    // State().from_page itself, as in ClickLoginFace(), so changing that field earlier in this
    // method would change the event too.
    const Host::EventMap fields = {
        {"frompage", from}, {"button", Host::State().last_key}, {"timer", Host::LocalTime()}};
    Host::OnEventOneParameterAndJson("page_login", Host::EventMap(fields));
    Host::DurnayTracer("page_login", fields);
    Log::Debug("展示登录界面内");
}

void RootScene::TakePhoneLogin() {
    const UpDownLogin& login = Phone_Login::downlogin_data();
    // Saved before the pages close. The menu is not synced here: if it started without a login,
    // FollowLogin() does so once IsLoggedIn() turns true.
    CacheHelper::SaveCredential(login.account_id, login.token, login.session_token);
    ClosePages();
}

void RootScene::OpenIntroduction() {
    NotePress("课程介绍", "课程介绍");
    stacker->NavigateTo("课程介绍");
    TraceHelper::Trace("click_intro");
    TraceHelper::TraceWhenBack("click_intro", {{"intro_info", "back"}});
}

void RootScene::ShowTip(const std::string& text, ClipPtr pangbai) {
    // The text and the voice clip are put in place before the page opens, so that it never opens
    // with those of the previous tip.
    stacker->content->Child("Tip/Text")->Get<Text>().Set(text);
    stacker->GetGroup("Tip").pangbai = std::move(pangbai);
    stacker->NavigateTo("Tip");
}

void RootScene::RecordPress(const std::string& label, const std::string& event) {
    NotePress(label);
    Host::RecordEvent(event, {});
}

void RootScene::QuitAccount() {
    NotePress("退出登录");
    // Both events are sent while the account is still logged in; Logout() has to stay behind them.
    Host::RecordEvent("exit", {{"timer", Host::LocalTime()}});
    Host::DurnayTracer("exit", {{"is_quit", "yes"}, {"timer", Host::LocalTime()}});
    CacheHelper::Logout();
    // Starting the scene over runs OnStart() again, which shows the logged-out face and waits for
    // the next login.
    Navigator::JumpToScene("RootScene", true);
}

void RootScene::QuitGame() {
    Host::DurnayTracer("page_exit", {{"exit", "是"}, {"timer", Host::LocalTime()}});
    Quit();
}

void RootScene::ClickAiPlay(const std::string& classid, int du) {
    Host::OnEventValue("btm_aiplay", {{"userid", std::to_string(Host::GetCurrentUserID())}, {"classid", classid}}, du);
}

}  // namespace RootScene
