/*
 * Fetches the address of a lesson video and plays it in the host's player or in the scene's own,
 * as the target decides. The end of the video, a playback failure and a missing address all lead
 * on to the next part. Pausing can happen at any time, so SetPaused leaves its state in paused_,
 * which PlayLesson reads once the address has come.
 */
#include "shell/video/single_video.h"

#include "engine/base/log.h"
#include "framework/app_config.h"
#include "services/cache_helper.h"
#include "services/communication_app_to_android.h"
#include "shell/navigator/navigator.h"

namespace Navigation {

using namespace engine;
namespace Host = CommunicationAppToAndroid;

COMPONENT(SingleVideo, Component) {
    FIELD(mp);
    FIELD(loading);
    METHOD(VideoComplete);
}

void SingleVideo::OnStart() {
    _video_hack = AppConfig::Get().target_duan == Target_Duan::OTT;
    mp->on_ended.Add(this, [this] { VideoComplete(); });
    mp->on_failed.Add(this, [this](const std::string& reason) {
        Log::Error("cannot play the lesson: {}", reason);
        VideoComplete();
    });
    Navigator::Set("OnPause", Callback<bool>{this, [this](bool paused) { SetPaused(paused); }});
    Run(PlayLesson());
}

Task<> SingleVideo::PlayLesson() {
    loading->Show();
    const std::string path = fmt::format("OTTVideo/{}.mp4", Navigator::Param().empty() ? "M1" : Navigator::Param());
    std::string url;
    try {
        url = (co_await CacheHelper::GetAssetInfo(path)).url;
    } catch (const std::exception& e) {
        Log::Error("no address for {}: {}", path, e.what());
        co_return Navigator::Next();
    }
    // A pause may have come while the address was being fetched; without this wait the video would
    // start during it.
    co_await Until([this] { return !paused_; });
    if (_video_hack) {
        Host::PlayVideo(url);
        loading->Hide();
    } else {
        mp->Prepare(url);
        mp->Play();
    }
}

void SingleVideo::SetPaused(bool paused) {
    Log::Debug("Pause: {}", paused);
    paused_ = paused;
    if (_video_hack) return paused ? Host::PauseVideo("暂停") : Host::ContinueVideo("继续播放");
    paused ? mp->Pause() : mp->Play();
}

void SingleVideo::VideoComplete() {
    // The video plays on while a part that was chosen meanwhile downloads.
    if (!Navigator::IsLoading()) Navigator::Next();
    Log::Debug("收到信息了---------------");
}

void SingleVideo::OnUpdate() {
    // Until mp is prepared, the sign stays as PlayLesson set it. With the host's player mp is
    // never prepared here, which is why PlayLesson hides the sign itself.
    if (mp->Prepared()) loading->SetActive(!mp->Playing());
}

void SingleVideo::OnDestroyed() {
    if (_video_hack) Host::HideView();
}

}  // namespace Navigation
