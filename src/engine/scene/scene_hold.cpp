/*
 * Turns a panel's enabling and disabling into paired steps of the world's hold count, and puts
 * nodes on scene time.
 */
#include "engine/scene/scene_hold.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace engine {

COMPONENT(SceneHold, Component) {}
COMPONENT(SceneTime, Component) {}

void SceneHold::OnEnabled() { World::Get().Hold(true); }

void SceneHold::OnDisabled() { World::Get().Hold(false); }

void SceneTime::OnCreated() { Self()->FollowSceneTime(); }

}  // namespace engine
