/*
 * Logs a user in by phone number in two steps: one button asks the server for a code, the other
 * sends the number and the code back. Both requests are coroutines that go through Post() and
 * reduce the reply to one int with StatusOf(), so a single comparison decides whether the step
 * goes on or ends in Refused(). A good login is stored in last_login, which the panels share, and
 * on_logged_in then tells listeners to read it. OnUpdate() runs the wait for another code from
 * resend_at_ alone.
 */
#include "shell/login/phone_login.h"

#include <cmath>

#include "engine/base/global.h"
#include "input/navigation/row_major_navi.h"
#include "services/net/request_util.h"
#include "services/net/server_address.h"

namespace RootScene {

using namespace engine;

COMPONENT(Phone_Login, Component) {
    FIELD(login_Panel);
    FIELD(username_InputFild);
    FIELD(password_InputFild);
    FIELD(login_Btn);
    FIELD(yanzhengma_Btn);
    FIELD(tishi_Text);
    FIELD(isVoice);
    FIELD(_audio);
    FIELD(_clip_da);
    FIELD(on_logged_in);
    METHOD(YanZhengMaBtnClick);
    METHOD(LoginBtnClick);
    METHOD(JieShouToggleEvent);
    METHOD(YongHuXieYiBtnClick);
}

namespace {

constexpr double kResendSeconds = 60, kTipSeconds = 2, kTimeoutSeconds = 30;
// Negative, so that it cannot be mistaken for an HTTP status.
constexpr int kNoReply = -1;

struct UploadYanZheng {
    std::string phone;
    bool is_voice = false;
    JSON_MEMBERS(phone, is_voice)
};

struct UploadLogin {
    std::string phone, verify_code;
    JSON_MEMBERS(phone, verify_code)
};

Global<UpDownLogin> last_login;

template <class T>
Task<HttpRequest> Post(std::string_view path, const T& body) {
    HttpOptions request = RequestUtil::PostRequest(ServerAddress::Url(path), body);
    request.timeout = kTimeoutSeconds;
    return RequestUtil::Send(std::move(request));
}

// The error is checked first: a request that failed on the way, a timeout for instance, yields
// kNoReply and its status is not looked at.
int StatusOf(const HttpRequest& reply) { return reply.Error().empty() ? reply.Status() : kNoReply; }

}  // namespace

const UpDownLogin& Phone_Login::downlogin_data() { return *last_login; }

void Phone_Login::OnStart() {
    yanzhengma_Btn->on_click.Add(this, [this] { YanZhengMaBtnClick(); });
    login_Btn->on_click.Add(this, [this] { LoginBtnClick(); });
}

void Phone_Login::YanZhengMaBtnClick() {
    _audio->Play(_clip_da);
    Run(RequestCode());
}

Task<> Phone_Login::RequestCode() {
    const HttpRequest reply =
        co_await Post("/auth/demo1/send_verify_code", UploadYanZheng{username_InputFild->text, isVoice});
    if (StatusOf(reply) != 202) co_return Refused(StatusOf(reply), "请输入有效的手机号！");
    // The wait starts at the server's acceptance, not at the press, so a refused request leaves
    // the button free for another try at once.
    resend_at_ = Time::Now() + kResendSeconds;
}

void Phone_Login::OnUpdate() {
    if (!resend_at_) return;
    const double left = *resend_at_ - Time::Now();
    // The reset comes before the lines below, so that the button and its label change back in the
    // same frame. The label rounds to the nearest second: 59.6 left shows "60s" and 0.4 shows
    // "0s".
    if (left < 0) resend_at_.reset();
    yanzhengma_Btn->interactable = !resend_at_;
    // A button that is switched off is no focus: the code that it asked for goes in the field beside it.
    const Ref<input::RowMajorNavi> navi = Self()->Find<input::RowMajorNavi>();
    if (resend_at_ && navi && navi->Focused() == yanzhengma_Btn->Self()) navi->Focus(password_InputFild->Self());
    yanzhengma_Btn->Self()->GetBelow<Text>().Set(resend_at_ ? fmt::format("{}s", std::lround(left)) : "重新获取验证码");
}

void Phone_Login::LoginBtnClick() {
    _audio->Play(_clip_da);
    // Stopping comes before Run() below, so that two quick presses cannot leave two logins under
    // way.
    StopRoutines();
    tishi_Text->Self()->Hide();
    const std::string &username = username_InputFild->text, &password = password_InputFild->text;
    if (!username.empty() && password.empty()) return ShowTip("请输入正确的短信验证码！");
    if (username.empty() && !password.empty()) return ShowTip("请输入正确的手机号！");
    if (!is_jie) return ShowTip("请接受用户协议！");
    Run(LogIn(username, password));
}

// The strings are taken by value because the coroutine outlives the call in LoginBtnClick(), whose
// references point into fields that the user may edit meanwhile.
Task<> Phone_Login::LogIn(std::string username, std::string password) {
    const HttpRequest reply = co_await Post("/auth/demo1/login", UploadLogin{username, password});
    if (StatusOf(reply) != 200) co_return Refused(StatusOf(reply), "账号信息不正确！");
    // Neither the body nor a parser's complaint about it may be logged: it holds the tokens.
    const auto login = json::JsonMapper::TryToObject<UpDownLogin>(RequestUtil::WithoutFirstCharacter(reply.Body()));
    // An unreadable reply leaves the earlier login in last_login and the panel open.
    if (!login) co_return Log::Warning("the reply to the phone login cannot be read");
    *last_login = *login;
    Log::Info("登录成功");
    login_Panel->Hide();
    // Raised last, since listeners fetch the login through downlogin_data(), which must hold the
    // new one by then.
    on_logged_in.Raise();
}

void Phone_Login::Refused(int status, const std::string& tip) {
    if (status == kNoReply) return Log::Warning("id or pwd wrong");
    Log::Warning("{} error", status);
    ShowTip(tip);
}

void Phone_Login::ShowTip(const std::string& tip) {
    tishi_Text->Set(tip);
    tishi_Text->Self()->Show();
    // Keeping the routine in tip_timer_ replaces the timer of an earlier tip, which would
    // otherwise hide this one too soon.
    tip_timer_ = After(kTipSeconds, [this] { tishi_Text->Self()->Hide(); });
}

}  // namespace RootScene
