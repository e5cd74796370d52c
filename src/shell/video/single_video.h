#pragma once

#include "engine/scene/node.h"
#include "engine/video/video_player.h"

namespace Navigation {

/// The first part of every unit: streams its lesson video, then moves on. A video that cannot be had is skipped.
class SingleVideo : public engine::Component {
public:
    /// Used only where there is no host player.
    engine::Ref<engine::VideoPlayer> mp;
    engine::Ref<engine::Node> loading;

    /// The host calls this by name.
    void VideoComplete();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayLesson();
    void SetPaused(bool paused);

    bool _video_hack = false;  // the host's player plays it
    bool paused_ = false;
};

}  // namespace Navigation
