// One picture in a video, and all that happens to it.
#pragma once

#include <vector>

#include "pack/picture/figure.h"
#include "pack/picture/pictures.h"

namespace pack {

struct Pose {
    Point at;  ///< In canvas pixels from the centre, y up.
    float scale = 0;
    float opacity = 0;
};

enum class Curve {
    Smooth,     ///< Gathers speed, then slows.
    Settle,     ///< Starts at full speed.
    Overshoot,  ///< Goes a little too far and comes back.
    ThereAndBack,
};

/// Changes add up, so that they may overlap: a hop is a move together with a rise there and back.
struct Change {
    float start = 0;
    float seconds = 0;
    Curve curve = Curve::Smooth;
    Pose by;
};

/// From the back. Within a layer, what was made later lies on top.
enum class Layer { Backdrop, Plates, Things, Marks, Front };

struct Actor {
    /// Unseen until it is told to appear.
    Actor(Drawing picture, Layer depth, Point at) : drawing(std::move(picture)), layer(depth), first{at, 1, 0} {}

    Pose At(float time) const;
    /// Where it is when all its changes so far are over.
    Point Place() const;
    Point Size() const { return {drawing.width, drawing.height}; }

    void Switch(float time, bool visible);
    void Fade(float time, bool visible, float seconds);
    void PopIn(float time);
    void PopOut(float time);
    /// `way` leads from its place to where it comes from or goes to.
    void SlideIn(float time, Point way);
    void SlideOut(float time, Point way);
    void Move(float time, Point by, float seconds, float hop_height);
    void Pulse(float time);

    Drawing drawing;
    Layer layer;
    Pose first;
    std::vector<Change> changes;
};

}  // namespace pack
