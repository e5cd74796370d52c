#pragma once

#include <vector>

#include "engine/render/picture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A burst of small pictures that fly out from its node's pivot and fade, each time the node is shown.
/// It never draws from the app's generator, so an effect cannot change the questions that follow it.
class Sparkles : public Graphic {
public:
    /// Drawn at up to its own size. With none, the sparkles are confetti.
    PicturePtr picture;
    int count = 14;
    /// How far the farthest flies, in the node's own space.
    float radius = 200;
    /// How long each one lasts.
    float seconds = 0.9f;
    /// Sends them out one after another for as long as it shows.
    bool loop = false;
    /// Tints, taken in turn.
    std::vector<Color> colours;

    void Draw(Painter& painter) override;

protected:
    void OnEnabled() override;

private:
    double shown_at_ = 0;
};

}  // namespace engine
