/*
 * Plays the opening of the login scene while a stored token is renewed, then offers the buttons
 * that fit the stored login. A guest or a returning player goes straight to the welcome page; a
 * new login shows a QR code and asks the server for the result until it passes. The record in the
 * protected store links these steps: StoreLogin and BecomeGuest write it, and Choices reads it
 * afresh. The pages are groups of the stacker, and the status line is shared by the requests.
 */
#include "shell/old_login/login.h"

#include <ctime>

#include "engine/runtime.h"
#include "engine/storage/prefs.h"
#include "framework/app_config.h"
#include "input/navigation/row_major_navi.h"
#include "services/net/request_util.h"
#include "services/net/server_address.h"
#include "shell/overlay/menu_manager.h"

namespace RootScene {

using namespace engine;
using input::RowMajorNavi;
using json::JsonMapper;

COMPONENT(Login, Component) {
    FIELD(biaoti);
    FIELD(wxpublicqrcode);
    FIELD(message);
    FIELD(anim);
    FIELD(trial);
    FIELD(login);
    FIELD(start);
    FIELD(newVersionBoard);
    FIELD(urlType);
    FIELD(stacker);
    METHOD(ClearAccountInfo);
    METHOD(QuitGame);
    METHOD(NaviBack);
}

namespace {

// These must match the names of the stacker's groups, since they are used to find a page and are
// compared with the name of the top one.
constexpr char kStartPage[] = "未登录", kQrPage[] = "扫码登陆", kWelcomePage[] = "点亮Rura", kRefusedPage[] = "退出",
               kExitPage[] = "退出确认";
constexpr char kRecordKey[] = "AccountInfo";
constexpr double kRequestSeconds = 30;
constexpr int kUnits = 21;

struct QrCodeReply {
    std::string url, session;
    JSON_MEMBERS(url, session)
};

/// Says nothing of the reply when it fails: it may hold a token.
void StoreLogin(const HttpRequest& reply) {
    const auto record = RequestUtil::ParseText<json::OrderedMap<json::JsonData>>(reply);
    // Takes numbers as well as strings: 42 and "42" are both stored as "42". A missing field
    // throws before anything is stored, so the old record survives.
    const auto text = [&](const char* name) {
        if (!record.contains(name)) throw Error("the server's login has no {}", name);
        const json::JsonData& value = record.at(name);
        return value.IsInteger() ? std::to_string(value.IntegerValue) : value.StringValue;
    };
    Login::Set_accountInfo({text("account_id"), text("token"), text("session_token")});
}

void BecomeGuest() {
    // A guest has an id but no token. An existing id is kept, so a returning guest does not get a
    // new name.
    if (!Login::accountInfo().account_id) Login::Set_accountInfo({fmt::format("游客{}", std::time(nullptr))});
}

Tween ScaleAll(const std::vector<Ref<Node>>& nodes, float scale, float seconds) {
    Sequence all;
    // All start at time 0, so the buttons scale together and not in turn.
    for (const auto& node : nodes) all.Insert(0, ScaleTo(node, scale, seconds));
    return all;
}

}  // namespace

std::string Login::onlineurl() { return ServerAddress::Url("/ott/v1/"); }

Login::AccountInfo Login::accountInfo() {
    // A missing or unreadable record gives an empty login instead of an error.
    return JsonMapper::TryToObject<AccountInfo>(ProtectedStore::GetString(kRecordKey, "{}")).value_or(AccountInfo{});
}

void Login::Set_accountInfo(const AccountInfo& info) {
    // Replaces the whole record: fields left out of `info` are dropped, tokens included.
    ProtectedStore::SetString(kRecordKey, JsonMapper::ToJson(info));
    ProtectedStore::Save();
}

void Login::ClearAccountInfo() {
    Set_accountInfo({});
    Navigator::JumpToScene("Login", false);
    // Unit 1 resets "M1_True_MAX" and "M1_True", and so on up to unit 21.
    for (int unit = 1; unit <= kUnits; ++unit) {
        Prefs::SetInt(fmt::format("M{}_True_MAX", unit), 0);
        Prefs::SetInt(fmt::format("M{}_True", unit), 0);
    }
}

void Login::QuitGame() { Quit(); }

void Login::NaviBack() {
    SetMessage("");
    stacker->NavigateBack();
}

void Login::SetMessage(const std::string& msg, bool isloading) {
    // The text and the loading indicator exclude each other: `msg` is ignored while loading, and
    // an empty message without loading clears both.
    message->Set(isloading ? "" : RequestUtil::UnicodeToString(msg));
    message->Self()->Child(0)->SetActive(isloading);
}

Task<HttpRequest> Login::Post(const std::string& endpoint, const json::AnonymousRecord& body) const {
    const std::string urlpath = urlType == UrlType::ONLINE ? onlineurl() : localurl;
    HttpOptions request = RequestUtil::PostRequest(urlpath + endpoint, body);
    request.timeout = kRequestSeconds;
    return RequestUtil::Send(std::move(request));
}

void Login::OnStart() {
    // The menu empties `back` when a scene change begins and does not fill it for scenes outside a
    // lesson, so this handler stays in force here. On the first page it asks whether to quit;
    // deeper down it goes back one page.
    MenuManager::Instance()->back = {this,
                                     [this] { stacker->Depth() == 1 ? stacker->NavigateTo(kExitPage) : NaviBack(); }};
    Run(PlayOpening());
    Run([this]() -> Task<> {
        const Routine refresh = Run(RefreshLogin());
        // Waits for the refresh as well as the opening, because its result decides which buttons
        // OpenChoices shows.
        co_await Until([&] { return isanimdone && !refresh.Running(); });
        if (!AppConfig::Get().isTiaoScene) co_return co_await OpenChoices();
        co_await Seconds(3);
        if (!accountInfo().token) BecomeGuest();
    });
}

Task<> Login::RefreshLogin() {
    const AccountInfo stored = accountInfo();
    // Guests and new players have no token and nothing to renew.
    if (!stored.token) co_return;
    SetMessage("", true);
    const HttpRequest reply = co_await Post("login", {{"token", stored.token}, {"account_id", stored.account_id}});
    SetMessage("");
    if (reply.Status() == 200) co_return StoreLogin(reply);
    // Any status but 200, a lost connection included, leads here, and the stored record is left as
    // it is.
    stacker->NavigateTo(kRefusedPage);
    Log::Error("err,code:{};{}", reply.Status(), reply.Body());
}

std::vector<Ref<Node>> Login::Choices() const {
    if (AppConfig::Get().targetPlatform == TargetPlatform::Pavrik || accountInfo().token) return {start->Self()};
    return {trial->Self(), login->Self()};
}

Task<> Login::PlayOpening() {
    anim->PlayState("OTT_shouye_kaichang");
    for (const auto& button : {trial, login, start}) button->Self()->Hide();

    NavigatorGroup& page = stacker->GetGroup(kStartPage);
    RowMajorNavi& navi = stacker->GetNavi<RowMajorNavi>(kStartPage);
    // Both lists must name the same buttons, and the navigator needs Reload() to take up the
    // change.
    navi._targets = page.targets = Choices();
    // The last choice is selected first: `login` when there are two, otherwise `start`.
    page.FirstSelect = page.targets.back();
    navi.Reload();
    stacker->NavigateTo(kStartPage);
    navi.HideCursor(0);

    co_await Seconds(2.5);
    biaoti->Play();
    co_await Seconds(1.5);
    // Set after 2.5 + 1.5 = 4 seconds and before the version request, so a slow server does not
    // hold back the buttons.
    isanimdone = true;
    co_await ShowVersionNotice();
}

Task<> Login::ShowVersionNotice() {
    const HttpRequest reply = co_await Post("check_new", {{"version", "KAT1_1.0"}});
    // A failed request or an empty reply shows no board.
    if (reply.Status() != 200 || reply.Body().empty()) co_return;
    newVersionBoard->GetBelow<Text>().Set(reply.Body());
    newVersionBoard->Show();
    co_await Seconds(5);
    newVersionBoard->Hide();
}

Task<> Login::OpenChoices() {
    Log::Debug("openUI");
    // Asked again, since the refresh may have changed the stored login after PlayOpening chose its
    // targets.
    const std::vector<Ref<Node>> buttons = Choices();
    for (const auto& button : buttons) {
        button->scale = Vec2(0);
        button->Show();
    }
    co_await ScaleAll(buttons, 1.2f, 0.3f);
    co_await ScaleAll(buttons, 1, 0.1f);
    co_await Seconds(1);

    // The actions are added after the pop-up, 0.3 + 0.1 + 1 = 1.4 seconds in, so earlier clicks do
    // nothing.
    start->on_click.Add(this, [this] { stacker->NavigateTo(kWelcomePage); });
    trial->on_click.Add(this, [this] {
        BecomeGuest();
        stacker->NavigateTo(kWelcomePage);
    });
    login->on_click.Add(this, [this] {
        stacker->NavigateTo(kQrPage);
        qr_login_ = Run(LogInByQrCode());
    });
    stacker->GetNavi<RowMajorNavi>(kStartPage).ShowCursor();
}

Task<> Login::LogInByQrCode() {
    // Removes the previous code while a new one is being fetched.
    wxpublicqrcode->picture = nullptr;
    SetMessage("", true);
    const HttpRequest reply = co_await Post("get_wxpublic_code");
    // Status 0 means that no answer came at all, so there is no body to show.
    if (reply.Status() == 0) co_return SetMessage("连不上服务器，请检查网络。");
    if (reply.Status() != 200) co_return SetMessage(reply.Body());

    const auto code = RequestUtil::ParseText<QrCodeReply>(reply);
    const HttpRequest image = co_await RequestUtil::Send({.url = code.url, .timeout = kRequestSeconds});
    if (image.Status() == 200 && image.Error().empty()) {
        constexpr char kName[] = "the login code";
        wxpublicqrcode->picture = Picture::FromBitmap(Bitmap::Decode(image.Body(), kName), kName, true);
    } else {
        Log::Error("cannot fetch the login code: status {} {}", image.Status(), image.Error());
    }

    SetMessage("");
    for (;;) {
        co_await Seconds(2);
        // Not awaited, so a slow answer does not delay the next question. At a 30 second limit
        // about 15 requests may be open at once. The loop has no end of its own; AskQrResult stops
        // it.
        Run(AskQrResult(code.session));
    }
}

Task<> Login::AskQrResult(std::string session) {
    const HttpRequest reply = co_await Post("get_wxpublic_code_result", {{"session", session}});
    if (!reply.Error().empty()) co_return Log::Error("500");
    Log::Debug("re");
    // Drops answers that arrive after the login has passed; a second 200 would store the login
    // again.
    if (!qr_login_.Running()) co_return;

    const bool passed = reply.Status() == 200;
    Log::Debug("code:{},e:{}", reply.Status(), passed ? "" : reply.Body());  // a 200 holds the tokens
    // The player may have left the code page while the polling goes on, and the indicator should
    // not appear elsewhere.
    if (reply.Status() == 202 && stacker->Top()->name == kQrPage) SetMessage("", true);
    if (!passed) co_return;
    StoreLogin(reply);
    SetMessage("");
    qr_login_.Stop();
    // The player may already be there as a guest, and the page must not be stacked twice.
    if (stacker->Top()->name != kWelcomePage) stacker->NavigateTo(kWelcomePage);
}

}  // namespace RootScene
