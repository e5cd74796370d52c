// The part of the driver that knows about lessons and the overlay menu.
#include <algorithm>

#include "drive/driver.h"
#include "engine/scene/scenes.h"

namespace drive {

using namespace engine;

void Driver::LoadScene(const std::string& name) {
    if (!std::ranges::count(Scenes::BuiltInNames(), name)) throw Error("there is no built-in scene named {}", name);
    const SceneLoad load = Scenes::LoadAsync(name);
    StepUntil([&] { return load.Done(); });
}

void Driver::Open(int, int) { throw Error("the course menu has not been reached"); }
std::vector<int> Driver::Location() const { return {}; }
std::vector<std::vector<std::string>> Driver::Course() const { return {}; }
bool Driver::Loading() const { return false; }
bool Driver::Dialog() const { return false; }
bool Driver::Paused() const { return false; }
int Driver::Stars() const { return 0; }
std::optional<std::string> Driver::Phone() const { return std::nullopt; }

}  // namespace drive
