/*
 * Runs the QR login page as one coroutine that lives while the page is enabled: show a code, wait
 * for the login, fetch the account record, then update the menu and close. A failure at either
 * wait is logged and ends the coroutine with the page still open; enabling the page again starts
 * it afresh.
 */
#include "shell/login/root_scene_login.h"

#include "framework/app_config.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"

namespace RootScene {

using namespace engine;
namespace Host = CommunicationAppToAndroid;

COMPONENT(RootSceneLogin, Component) {
    FIELD(qr);
    FIELD(stacker);
    FIELD(rootScene);
}

Task<> RootSceneLogin::LogIn() {
    // Nobody is waiting for the last code any more.
    qr->picture = nullptr;
    try {
        co_await CacheHelper::Login([this](PicturePtr code) { qr->picture = std::move(code); });
    } catch (const Error&) {
        co_return Log::Warning("网络不好，登录失败，稍后再试");
    }
    Log::Info("登录成功，即将获取用户数据----------------------------------------");
    // A separate try, because the login has already succeeded here: a failure skips Finish(), but
    // does not undo the login.
    try {
        co_await CacheHelper::GetAccountInfo(CacheHelper::Freshness::Fetch);
    } catch (const Error&) {
        co_return Log::Warning("网络不好，获取用户数据失败，稍后再试");
    }
    Finish();
}

void RootSceneLogin::Finish() {
    Log::Info("获取用户数据成功");
    rootScene->SyncButtons();
    rootScene->SyncUnits();
    stacker->NavigateBack();
    // from_page and last_key are whatever the menu noted last, so they tell which press led to
    // this login.
    Host::RecordEvent("page_login", {{"frompage", Host::State().from_page},
                                     {"button", Host::State().last_key},
                                     {"timer", Host::LocalTime()},
                                     {"login_info", "yes"}});
    Host::Login(NameOf(AppConfig::Get().targetPlatform), std::to_string(Host::GetCurrentUserID()));
}

}  // namespace RootScene
