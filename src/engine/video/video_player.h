// VideoPlayer: shows a video, fitted into its node's rectangle, with its sound.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class VideoStream;

class VideoPlayer : public Graphic {
public:
    Event<> on_prepared, on_ended;
    /// With the reason. It has stopped by then, and `on_ended` does not follow.
    Event<std::string> on_failed;

    VideoPlayer();
    ~VideoPlayer() override;

    /// Starts fetching an address or a file, in place of any video it had.
    void Prepare(std::string url);
    /// May be called at once; it takes effect when the video is prepared.
    void Play() { wanted_ = true; }
    void Pause();
    /// Lets go of the video.
    void Stop();

    bool Prepared() const { return prepared_; }
    bool Playing() const { return prepared_ && wanted_; }
    double Position() const { return position_; }
    /// 0 until it is prepared.
    double Duration() const;

    /// Whether any player is waiting for its data; the driver holds its clock back meanwhile.
    static bool AnyLoading();

    void Draw(Painter& painter) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override { Stop(); }
    /// While its scene is held it shows where it stands, in silence: its time goes by the frames it gets.
    void OnHold(bool held) override;

private:
    std::unique_ptr<VideoStream> stream_;
    double position_ = 0;
    bool prepared_ = false, wanted_ = false;
};

}  // namespace engine
