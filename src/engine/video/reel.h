// A video's compressed packets, shared by the thread that fetches them and those that decode them.
// A lesson is a few megabytes, so all of it is kept: a pause holds no connection open, and seeking is free.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/codec/decoder.h"
#include "engine/video/video_stream.h"

namespace engine {

struct Reel {
    struct Track {
        codec::Owned<AVCodecParameters> format;  ///< Null when the video has no such track.
        double tick = 0;                         ///< The unit of the packets' times, in seconds.
        std::vector<codec::Owned<AVPacket>> packets;
        std::vector<size_t> keys;  ///< The packets from which decoding can start.

        double Seconds(int64_t time) const { return static_cast<double>(time) * tick; }

        /// The packet to start from so as to reach a time.
        size_t KeyBefore(double seconds) const {
            const auto after =
                std::ranges::upper_bound(keys, seconds, {}, [&](size_t key) { return Seconds(packets[key]->pts); });
            return after == keys.begin() ? 0 : *(after - 1);
        }
    };

    /// Changes members under the lock, and wakes whoever waits on them.
    template <class F>
    void Change(F&& change) {
        const std::lock_guard lock(mutex);
        change();
        changed.notify_all();
    }

    /// A member, read under the lock.
    template <class T>
    T Get(T Reel::* member) {
        const std::lock_guard lock(mutex);
        return this->*member;
    }

    void Fail(const std::string& reason) {
        Change([&] {
            if (state != VideoState::Failed) error = "cannot play the video " + url + ": " + reason;
            state = VideoState::Failed;
        });
    }

    const std::string url;
    std::atomic<bool> closing = false;
    /// The owner's latest time, until the sound has taken note of it.
    std::atomic<double> news_of_clock = kNoNews;
    static constexpr double kNoNews = -1;

    std::mutex mutex;  ///< Guards everything below.
    std::condition_variable changed;
    VideoState state = VideoState::Preparing;
    std::string error;
    double duration = 0;
    double buffered = 0;
    bool complete = false;
    int width = 0;
    int height = 0;
    Track picture;
    Track sound;
};

}  // namespace engine
