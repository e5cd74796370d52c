// DrawList: one frame as a list of textured rectangles, back to front. Two equal lists look the same.
#pragma once

#include <vector>

#include "engine/render/picture.h"

namespace engine {

class Graphic;
struct VideoFrame;

struct Quad {
    PicturePtr picture;
    /// In place of a picture; valid in this frame only.
    const VideoFrame* video = nullptr;
    uint64_t video_serial = 0;
    /// From the unit square to the screen.
    Affine placement;
    /// The part of the picture, in fractions from its bottom left.
    Rect part{{0, 0}, {1, 1}};
    Color color;
    Rect clip = kScreen;

    bool operator==(const Quad&) const = default;
};

using DrawList = std::vector<Quad>;

/// What a Graphic draws with, in its node's own space.
class Painter {
public:
    void Paint(const PicturePtr& picture, const Rect& area, Color color, const Rect& part = {{0, 0}, {1, 1}});
    void Paint(const VideoFrame& frame, const Rect& area);
    /// A painter whose space is moved by `inner`.
    Painter Within(const Affine& inner) const;

    DrawList* list;
    Affine to_screen;
    Rect clip;
    float alpha;
    /// A screenshot would rather wait for a video frame than show an older one.
    bool patient;
};

/// A graphic that shows, with where and how strongly.
struct Visible {
    Graphic* graphic;
    Affine to_screen;
    Rect clip;
    float alpha;
};

/// Every graphic that shows, in drawing order.
std::vector<Visible> CollectVisible();
DrawList DrawWorld(bool patient = false);
/// Draws a list into a 1920 by 1080 bitmap without a window.
Bitmap Rasterize(const DrawList& list);

}  // namespace engine
