/*
 * Hands out the frame for a given time while a second thread decodes ahead of it. FrameAt notes
 * the time and takes from `ready_`; Run sleeps until HasWork, then has DecodeNext restart the
 * decoder or feed it one packet. Both sides share the reel's mutex and condition variable, and the
 * decoding itself runs unlocked so that FrameAt is not held up by it.
 */
#include "engine/video/projector.h"

#include <utility>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr size_t kFramesAhead = 4;

}  // namespace

const VideoFrame* Projector::FrameAt(double seconds, bool wait) {
    std::unique_lock lock(reel_.mutex);
    // Frames already decoded lie too late after a step back, so they are dropped, and `rewound_`
    // has DecodeNext start over from a key frame.
    if (wanted_ && seconds < *wanted_) {
        rewound_ = true;
        drained_ = false;
        ready_.clear();
        shown_ = {};
    }
    wanted_ = seconds;
    DropOvertaken();
    if (wait) {
        reel_.changed.notify_all();
        // Only a later frame proves that the one before it is right: asked for 1.00 with 0.96
        // ready, a frame at 1.00 may still come, but not once 1.04 is there.
        reel_.changed.wait(lock, [&] {
            return reel_.state == VideoState::Failed || drained_ ||
                   (!ready_.empty() && ready_.back().view.seconds > seconds);
        });
    }
    // When no newer frame is due, `shown_` stays and is handed out again. It owns its pixels, so
    // the returned view holds until a later call replaces it.
    if (!ready_.empty() && ready_.front().view.seconds <= seconds) {
        shown_ = std::move(ready_.front());
        ready_.pop_front();
    }
    if (HasWork()) reel_.changed.notify_all();
    return shown_.pixels ? &shown_.view : nullptr;
}

void Projector::Run() try {
    std::optional<codec::Decoder> decoder;
    std::unique_lock lock(reel_.mutex);
    while (true) {
        reel_.changed.wait(lock, [&] { return reel_.closing || HasWork(); });
        if (reel_.closing) return;
        if (!decoder) decoder.emplace(AV_CODEC_ID_H264, reel_.picture.format.get());
        DecodeNext(*decoder, lock);
        reel_.changed.notify_all();
    }
} catch (const std::exception& error) {
    reel_.Fail(error.what());
}

bool Projector::HasWork() const {
    if (!wanted_ || drained_ || ready_.size() >= kFramesAhead || reel_.state != VideoState::Ready) return false;
    // A complete reel is work even with no packets left, as the decoder must still be drained.
    return rewound_ || reel_.complete || next_packet_ < reel_.picture.packets.size();
}

void Projector::DecodeNext(codec::Decoder& decoder, std::unique_lock<std::mutex>& lock) {
    const Reel::Track& track = reel_.picture;
    // Also skips forward: with the next packet at 40 and a key frame at 90 before the wanted time,
    // decoding resumes at 90. The exchange stands first so that the flag is cleared in either
    // case.
    if (const size_t key = track.KeyBefore(*wanted_); std::exchange(rewound_, false) || key > next_packet_) {
        decoder.Restart();
        next_packet_ = key;
        return;
    }
    // Past the last packet, null makes the decoder give up the frames it still holds. The raw
    // pointer outlasts the unlock, since packets added meanwhile move only the owners in the list.
    const AVPacket* packet = next_packet_ < track.packets.size() ? track.packets[next_packet_++].get() : nullptr;
    lock.unlock();
    auto frames = decoder.Decode(packet);
    lock.lock();
    // FrameAt may have stepped back while the lock was off; these frames belong to the old place
    // and would spoil the queue's order.
    if (rewound_) return;
    for (auto& frame : frames) Keep(std::move(frame));
    DropOvertaken();
    drained_ = !packet;
}

void Projector::Keep(codec::Owned<AVFrame> frame) {
    if (frame->format != AV_PIX_FMT_YUV420P && frame->format != AV_PIX_FMT_YUVJ420P) {
        throw Error("its pictures are not 8-bit YUV 4:2:0");
    }
    // The planes point into the frame's own buffers, which stay put when its owner is moved into
    // the queue.
    const VideoFrame view{.width = frame->width,
                          .height = frame->height,
                          .planes = {frame->data[0], frame->data[1], frame->data[2]},
                          .pitches = {frame->linesize[0], frame->linesize[1], frame->linesize[2]},
                          .seconds = reel_.picture.Seconds(frame->best_effort_timestamp),
                          .serial = ++serial_};
    ready_.push_back({std::move(frame), view});
}

void Projector::DropOvertaken() {
    while (ready_.size() > 1 && ready_[1].view.seconds <= *wanted_) ready_.pop_front();
}

}  // namespace engine
