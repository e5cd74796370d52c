/*
 * Drives a video from the frame loop. Each update moves a position forward by the frame's time,
 * holds it at what has been fetched, and starts or stops the sound to match; drawing then asks the
 * stream for the frame at that position. The stream's state is polled here, so its changes reach
 * the owner as events raised from OnUpdate.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/net/http.h"
#include "engine/render/draw_list.h"
#include "engine/scene/reflection.h"
#include "engine/video/video_stream.h"

namespace engine {

COMPONENT(VideoPlayer, Graphic) {
    FIELD(on_prepared);
    FIELD(on_ended);
    FIELD(on_failed);
}

namespace {
Global<std::vector<Ref<VideoPlayer>>> players;
}

VideoPlayer::VideoPlayer() {
    std::erase(*players, nullptr);
    players->emplace_back(this);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare(std::string url) {
    // This also clears an earlier wish to play, so Play has to come after Prepare.
    Stop();
    stream_ = std::make_unique<VideoStream>(std::move(url), Http::CaFile());
}

void VideoPlayer::Pause() {
    wanted_ = false;
    if (stream_) stream_->SetPlaying(false);
}

void VideoPlayer::OnHold(bool held) {
    // Going on, the next frame sets the sound going again.
    if (held && stream_) stream_->SetPlaying(false);
}

void VideoPlayer::Stop() {
    stream_.reset();
    position_ = 0;
    prepared_ = wanted_ = false;
}

double VideoPlayer::Duration() const { return stream_ ? stream_->Duration() : 0; }

bool VideoPlayer::AnyLoading() {
    return std::ranges::any_of(*players, [](const Ref<VideoPlayer>& player) {
        const VideoStream* stream = player ? player->stream_.get() : nullptr;
        return stream && (stream->State() == VideoState::Preparing ||
                          (stream->State() == VideoState::Ready && stream->Buffered() < stream->Duration()));
    });
}

void VideoPlayer::OnUpdate() {
    if (!stream_) return;
    if (!prepared_) Time::StayAwake();
    if (stream_->State() == VideoState::Preparing) return;
    if (stream_->State() == VideoState::Failed) {
        // Copied first, because Stop destroys the stream that holds it.
        const std::string reason = stream_->Error();
        Stop();
        return on_failed.Raise(reason);
    }
    // The first update that finds the stream ready just announces it; the position moves from the
    // next one on.
    if (!std::exchange(prepared_, true)) return on_prepared.Raise();
    if (!wanted_) return;

    const double next = position_ + Time::Delta();
    // At 4.0 with a step of 0.1 and 4.05 buffered, it stops at 4.05, which differs from `next`, so
    // the sound is silenced until more arrives. The inner max keeps it from going backwards.
    position_ = std::min(next, std::max(position_, stream_->Buffered()));
    stream_->SetPlaying(position_ == next);
    if (position_ < stream_->Duration()) return;
    // Before the event, so that a handler's own Play or Prepare is not undone.
    Pause();
    on_ended.Raise();
}

void VideoPlayer::Draw(Painter& painter) {
    const VideoFrame* frame = prepared_ ? stream_->FrameAt(position_, painter.patient) : nullptr;
    if (frame) painter.Paint(*frame, Self()->LocalRect().Fitting({frame->width, frame->height}));
}

}  // namespace engine
