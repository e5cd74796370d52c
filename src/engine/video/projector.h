// Decodes a reel's pictures on a thread of its own, a few frames ahead of the time last asked for.
#pragma once

#include <deque>
#include <optional>
#include <thread>

#include "engine/video/reel.h"

namespace engine {

class Projector {
public:
    explicit Projector(Reel& reel) : reel_(reel), thread_([this] { Run(); }) {}

    /// As VideoStream::FrameAt.
    const VideoFrame* FrameAt(double seconds, bool wait);

private:
    struct Decoded {
        codec::Owned<AVFrame> pixels;
        VideoFrame view;
    };

    void Run();
    bool HasWork() const;
    void DecodeNext(codec::Decoder& decoder, std::unique_lock<std::mutex>& lock);
    void Keep(codec::Owned<AVFrame> frame);
    void DropOvertaken();

    Reel& reel_;
    Decoded shown_;

    // Guarded by the reel's mutex.
    std::optional<double> wanted_;
    std::deque<Decoded> ready_;
    size_t next_packet_ = 0;
    uint64_t serial_ = 0;
    bool rewound_ = false;
    bool drained_ = false;

    std::jthread thread_;  ///< Ends when the reel is closing.
};

}  // namespace engine
