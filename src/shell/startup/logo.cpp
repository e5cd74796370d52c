/*
 * Runs the start-up screen: it lets the logo play out, downloads the essential bundles and then
 * opens the course menu. OnStart launches StartUp, which waits for both the logo's sound and the
 * downloads; each Download writes its share into progress_, from which a per-frame routine fills
 * the slider. HandOver makes the scene change, while a failure goes to the overlay's failure panel
 * instead. GoScene just opens the same menu after five seconds.
 */
#include "shell/startup/logo.h"

#include <numeric>

#include "framework/app_config.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"
#include "services/net/server_address.h"
#include "shell/overlay/menu_manager.h"

namespace RootScene {

using namespace engine;

COMPONENT(Logo, Component) {
    FIELD(anim);
    FIELD(au);
    FIELD(_slider);
    FIELD(quorril_image);
    FIELD(text_loading);
    FIELD(text_loading1);
    FIELD(jiazai_text);
    FIELD(jiazai_text1);
    FIELD(bg_blue);
    FIELD(loading_gushi);
    FIELD(gengxin_panel);
    FIELD(genxin_tishi_text);
    FIELD(_clip_gengxin);
}
COMPONENT(GoScene, Component) {}

namespace {

// If the login fails, the account info is not asked for and the app carries on.
Task<> ResumeSession() try {
    co_await CacheHelper::ReLogin();
    co_await CacheHelper::GetAccountInfo(CacheHelper::Freshness::Cached);
} catch (const Error& error) {
    Log::Info("going on without a login: {}", error.what());
}

void OpenCourseMenu() { Navigator::JumpToScene("RootScene", false); }

}  // namespace

void Logo::OnStart() {
    const AppConfig& config = AppConfig::Get();
    Run(StartUp());
    // Run by the app's owner rather than by this component, and StartUp does not wait for it, so a
    // slow login holds nothing up.
    AppOwner().Run(ResumeSession());
    quorril_image->SetActive(config.targetPlatform == TargetPlatform::Quorril);
    CommunicationAppToAndroid::RecordEvent("click_activate", {{"channelid", NameOf(config.targetPlatform)},
                                                              {"timer", CommunicationAppToAndroid::LocalTime()},
                                                              {"version", config.Version}});
}

Task<> Logo::CheckForUpdate() try {
    const auto notice = co_await CacheHelper::CheckNewVersion();
    is_gengxin = notice.has_value();
    if (notice) genxin_tishi_text->Set(*notice);
} catch (const Error&) {
    Log::Warning("网络不好，登录失败，稍后再试");
}

Task<> Logo::StartUp() {
    // The slots must exist before the downloads start, since each one writes to its own index.
    progress_.assign(AppConfig::Get().EssentialBundles.size(), 0);
    std::vector<Task<>> downloads;
    for (size_t i = 0; i < progress_.size(); ++i) downloads.push_back(Download(i));
    try {
        // Lives only inside the try block, so it has stopped before the fill is set to 1 below.
        const ScopedRoutine ticker = EveryFrame([this] {
            if (progress_.empty()) return;
            // Bundles count the same whatever their size: shares of 1, 0.5 and 0 fill the bar to
            // 0.5.
            _slider->fill = std::reduce(progress_.begin(), progress_.end()) / static_cast<float>(progress_.size());
        });
        co_await WhenAll(OpenLoadingViewAfterLogo(), WhenAll(std::move(downloads)));
    } catch (const std::exception& error) {
        Log::Error("cannot download the course from {}: {}. Check the network, the server and the disk",
                   ServerAddress::Url("/"), error.what());
        co_return MenuManager::Instance()->ShowFailDownloadPanel(MenuManager::kQuitApp);
    }
    _slider->fill = 1;
    co_await HandOver();
}

Task<> Logo::Download(size_t bundle) {
    co_await CacheHelper::DownloadAsset(AppConfig::Get().EssentialBundles[bundle], [=, this](int loaded, int total) {
        // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
        progress_[bundle] = static_cast<float>(loaded) / static_cast<float>(total);
    });
}

Task<> Logo::OpenLoadingViewAfterLogo() {
    co_await Seconds(LengthOf(au->clip));
    bg_blue->Show();
    Random::Shared().Pick(loading_gushi->Children())->Show();
    _slider->Self()->Parent()->Show();
    Cycle(jiazai_text, text_loading, 2);
    Cycle(jiazai_text1, text_loading1, 0.5);
    // The logo goes last, once the loading view is up, so no gap shows between them.
    anim->DestroyNow();
}

void Logo::Cycle(Ref<Text> label, const std::vector<std::string>& texts, double seconds) {
    label->Self()->Show();
    // The counter lives in the closure and wraps round: three texts run 0, 1, 2, 0. The list must
    // not be empty, as the remainder by its size would be undefined.
    Every(seconds, [label, texts, next = size_t{0}]() mutable { label->Set(texts.at(next++ % texts.size())); });
}

Task<> Logo::HandOver() {
    if (is_gengxin) {
        gengxin_panel->Show();
        co_await au->PlayToEnd(_clip_gengxin);
        gengxin_panel->Hide();
    } else {
        // Gives the full bar a frame before the scene change.
        co_await NextFrame();
    }
    OpenCourseMenu();
}

void GoScene::OnStart() { After(5, OpenCourseMenu); }

}  // namespace RootScene
