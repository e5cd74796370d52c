// How a panel stops the scene behind it, and what it stops.
#pragma once

#include "engine/scene/component.h"

namespace engine {

/// While it is live, the scene is held (World::Hold): a panel that carries it has the scene wait behind it until it
/// goes, and the panel itself, on the app's time, goes on.
class SceneHold : public Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Puts its node, which outlives scenes, on the scene's time with everything under it (Node::FollowSceneTime): for
/// what shows the scene, as the overlay's dialogs and voices do.
class SceneTime : public Component {
protected:
    void OnCreated() override;
};

}  // namespace engine
