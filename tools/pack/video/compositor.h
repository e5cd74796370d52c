// Draws a video's frames. Each drawing is rasterised once, and only what changed since the last frame is redrawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pack/video/actor.h"

namespace pack {

/// Planar YUV 4:2:0 in the colours of BT.601.
struct YuvFrame {
    static constexpr int kWidth = 1280, kHeight = 720;

    std::vector<uint8_t> y = std::vector<uint8_t>(kWidth * kHeight);
    std::vector<uint8_t> u = std::vector<uint8_t>(kWidth * kHeight / 4);
    std::vector<uint8_t> v = u;

    bool operator==(const YuvFrame&) const = default;
};

class Compositor {
public:
    /// The actors must outlive it, and one of them must cover the canvas.
    explicit Compositor(const std::vector<Actor>& actors);
    ~Compositor();

    /// Brings Frame() to the given time. False when it looks as it did.
    bool Draw(float time);
    const YuvFrame& Frame() const { return frame_; }

private:
    class Canvas;
    std::unique_ptr<Canvas> canvas_;
    YuvFrame frame_;
};

}  // namespace pack
