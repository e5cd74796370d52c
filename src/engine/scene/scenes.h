// Changing scenes. One scene is active; loading another destroys all its nodes but those kept across scenes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"

namespace engine {

/// A scene on its way in. Dropping the last handle before the scene is active abandons the load.
class [[nodiscard("a load is abandoned with its handle: keep it, or co_await its Finished()")]] SceneLoad {
public:
    struct State;

    /// From 0 to 1; it stays at 0.9 while activation is held.
    float Progress() const;
    void HoldActivation(bool hold) const;
    /// The scene is active and its components have started, or the load has failed.
    bool Done() const;
    /// Ends in the frame in which the scene's components start. Throws when the scene is missing or damaged.
    Task<> Finished() const;

    explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

namespace Scenes {

/// Begins to load a scene from an open Bundle that holds it, or else from the built-in ones.
SceneLoad LoadAsync(std::string name);
/// The same for a caller that does not wait. A failure is a fault.
void Load(std::string name);
const std::string& ActiveName();
std::vector<std::string> BuiltInNames();

/// Moves the loads along, and says whether any is still under way. For the frame loop.
bool Advance();

}  // namespace Scenes
}  // namespace engine
