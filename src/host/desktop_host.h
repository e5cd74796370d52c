// DesktopHost: stands in for the activity that hosts the app on a TV box.
#pragma once

#include "engine/scene/node.h"
#include "engine/video/video_player.h"
#include "services/host_activity.h"

namespace littlesums {

/// Plays videos over the scene and under the overlay menu, and logs every other call at debug level.
class DesktopHost : public engine::Component, public HostActivity {
public:
    /// Makes the one host, which outlives every scene.
    static engine::Ref<DesktopHost> Create();

    void PlayVideo(const std::string& url) override;
    void PauseVideo(const std::string&) override { player_->Pause(); }
    void ContinueVideo(const std::string&) override { player_->Play(); }
    void HideView() override { player_->Stop(); }
    void Notify(const std::string& method, const std::vector<std::string>& arguments) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::VideoPlayer> player_;
};

}  // namespace littlesums
