// An H.264/AAC MP4 that is fetched and decoded in the background. Its owner keeps the clock: it asks for the frame
// at a time, and ends the video at Duration(). Nothing is decoded until it is asked for. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class VideoState { Preparing, Ready, Failed };

/// A picture in planar YUV 4:2:0.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::array<const uint8_t*, 3> planes{};  ///< Y, U, V.
    std::array<int, 3> pitches{};            ///< Bytes from one row to the next.
    double seconds = 0;
    uint64_t serial = 0;  ///< Differs from one frame to another, and is never 0.
};

class VideoStream {
public:
    /// `url` is http://, https://, file:// or a path. A server's certificate must be signed by one in `ca_file`,
    /// or by one of the system's when that is empty.
    explicit VideoStream(std::string url, std::string ca_file = {});
    /// Breaks off the transfer.
    ~VideoStream();

    /// A stream that is Ready may still fail, when the transfer breaks or a frame is damaged.
    VideoState State() const;
    /// Why it failed, with the address.
    std::string Error() const;

    /// Zero until it is Ready.
    double Duration() const;
    int Width() const;
    int Height() const;
    /// How many seconds have arrived: Duration() once all have. On a slow line, hold the clock here.
    double Buffered() const;

    /// Whether its sound is heard. The sound keeps in step with the times given to FrameAt.
    void SetPlaying(bool playing);

    /// The newest decoded frame at or before that time, valid until the next call; null before the first.
    /// With `wait`, blocks until it is the very frame for that time, or the stream has failed.
    const VideoFrame* FrameAt(double seconds, bool wait = false);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
