/*
 * Joins three users of one reel: a thread that fills it with packets, a projector that turns them
 * into pictures, and a sound track that decodes them for the mixer. The owner's time reaches the
 * sound through `news_of_clock`, which FrameAt writes and the next request for a packet takes out.
 */
#include "engine/video/video_stream.h"

#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/video/fetch.h"
#include "engine/video/projector.h"

namespace engine {
namespace {

/// A reel's sound. It runs on by itself, and jumps when it has drifted from the owner's clock.
class SoundTrack : public Sound {
public:
    SoundTrack(std::shared_ptr<Reel> reel, double from_seconds) : reel_(std::move(reel)), position_(from_seconds) {}

    bool Produce(std::vector<float>& samples) override {
        const AVPacket* packet = NextPacket();
        if (!packet) return false;
        // The lock is free again by now, so decoding does not hold up the fetching. The vector may
        // grow meanwhile: it holds pointers, and the packet itself stays put.
        decoder_->Decode(*packet, samples);
        return true;
    }

private:
    static constexpr double kMostDrift = 0.2;

    const AVPacket* NextPacket() {
        const std::lock_guard lock(reel_->mutex);
        const Reel::Track& track = reel_->sound;
        if (!track.format) return nullptr;
        if (!decoder_) {
            decoder_.emplace(AV_CODEC_ID_AAC, track.format.get());
            next_packet_ = track.KeyBefore(position_);
        }
        // Taken out, so that each time is compared once. Left in place, it would grow stale and
        // pull the sound back.
        const double clock = reel_->news_of_clock.exchange(Reel::kNoNews);
        if (clock != Reel::kNoNews && std::abs(clock - position_) > kMostDrift) {
            decoder_->Restart();
            next_packet_ = track.KeyBefore(clock);
            // If no packet is there yet, this stands as the position for the next comparison.
            position_ = clock;
        }
        if (next_packet_ >= track.packets.size()) return nullptr;
        const AVPacket* packet = track.packets[next_packet_++].get();
        position_ = track.Seconds(packet->pts);
        return packet;
    }

    std::shared_ptr<Reel> reel_;
    std::optional<codec::SoundDecoder> decoder_;
    size_t next_packet_ = 0;
    double position_;
};

}  // namespace

struct VideoStream::Parts {
    Parts(std::string url, std::string ca_file)
        : reel(new Reel{.url = std::move(url)}),
          projector(*reel),
          fetcher([this, ca_file = std::move(ca_file)] { FetchReel(*reel, ca_file); }) {}

    ~Parts() {
        // Set under the lock, so that a thread about to wait cannot miss the wake-up. The members
        // then go in reverse order: the fetcher is joined while the reel and the projector still
        // exist.
        reel->Change([&] { reel->closing = true; });
    }

    std::shared_ptr<Reel> reel;  ///< Shared with the sound thread, which fades out after the stream is gone.
    Projector projector;
    std::jthread fetcher;
    std::optional<Playback> playback;
    double clock = 0;
};

VideoStream::VideoStream(std::string url, std::string ca_file)
    : parts_(std::make_unique<Parts>(std::move(url), std::move(ca_file))) {}

VideoStream::~VideoStream() = default;

VideoState VideoStream::State() const { return parts_->reel->Get(&Reel::state); }
std::string VideoStream::Error() const { return parts_->reel->Get(&Reel::error); }
double VideoStream::Duration() const { return parts_->reel->Get(&Reel::duration); }
int VideoStream::Width() const { return parts_->reel->Get(&Reel::width); }
int VideoStream::Height() const { return parts_->reel->Get(&Reel::height); }
double VideoStream::Buffered() const { return parts_->reel->Get(&Reel::buffered); }

void VideoStream::SetPlaying(bool playing) {
    if (!playing) {
        parts_->playback.reset();
    } else if (!parts_->playback) {
        parts_->playback.emplace(std::make_unique<SoundTrack>(parts_->reel, parts_->clock), 1.f);
    }
}

const VideoFrame* VideoStream::FrameAt(double seconds, bool wait) {
    // A time asked for again is no news: while the clock stands still, the sound is not pulled
    // back to it.
    if (seconds != parts_->clock) parts_->reel->news_of_clock = parts_->clock = seconds;
    return parts_->projector.FrameAt(seconds, wait);
}

}  // namespace engine
