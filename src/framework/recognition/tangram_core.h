#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"

namespace OrvaneEngine::Camera {

/// The figure that the camera's tangram task looks for.
class TangramCore : public engine::Component {
public:
    static constexpr int kPieces = 7;

    /// The place of each piece.
    std::vector<std::string> data = std::vector<std::string>(kPieces);
    /// For the scene's listeners.
    engine::Ref<engine::Animator> animator;

    /// Hands the figure to the library, if that is there, and returns its text.
    std::string SetTangramData();
};

}  // namespace OrvaneEngine::Camera
