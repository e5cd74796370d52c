// Driver: the whole app without a window or a sound card, on a simulated 60 Hz clock.
// littlesums-drive puts a line protocol in front of it; the whole-app tests use it directly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "engine/base/files.h"
#include "engine/render/bitmap.h"
#include "engine/scene/node.h"

namespace drive {

struct Stats {
    int nodes, tasks, tweens, textures;

    bool operator==(const Stats&) const = default;
};

class Driver {
public:
    static constexpr double kFrame = 1 / 60.0;

    /// Without a data folder it uses a fresh one and removes it afterwards.
    explicit Driver(littlesums::Options options = {});

    /// How each frame is run. The benchmark puts a window and a stopwatch here.
    std::function<void(littlesums::App&)> run_frame = SimulateFrame;

    // Playing.

    void Frames(int count);
    void Step(double seconds);
    /// Runs frames until the condition holds, for at most `seconds`; says whether it held.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 60);
    /// Presses and releases up, down, left, right, ok, back, space, a letter or a digit, over 6 frames.
    void Key(std::string_view name);
    /// The real pointer, in canvas pixels: "move", "down" or "up". Runs 3 frames.
    void Mouse(engine::Vec2 position, std::string_view action);
    /// Loads a built-in or developer scene and runs until it is there.
    void LoadScene(const std::string& name);
    /// Runs through the splash, if that is where it is. Throws when the course menu does not come.
    void ReachMenu();
    /// Runs until the scene that is being loaded is there.
    void AwaitScene();
    /// Enters a unit as its card would, at that part (both from 0), and runs until it has loaded.
    void Open(int unit, int part);

    // Looking.

    std::string Scene() const;
    /// [unit, part], or empty.
    std::vector<int> Location() const;
    /// The scene of every part of every unit.
    std::vector<std::vector<std::string>> Course();
    bool Loading() const;
    bool Dialog() const;
    bool Paused() const;
    /// The lit stars of the star bar on screen.
    int Stars() const;
    /// The phone server's address on loopback while it listens.
    std::optional<std::string> Phone() const;
    /// The control that confirm would click now.
    engine::Ref<engine::Node> Focus() const;
    /// The texts on screen, in drawing order.
    std::vector<std::string> Texts() const;
    /// The node with that path from the top ("Canvas/options/0"). Throws when there is none.
    engine::Ref<engine::Node> Node(std::string_view path) const;
    /// The words of each voice line started since the last call.
    std::vector<std::string> TakeSaid();
    engine::Bitmap Shot() const;
    Stats Count() const;

private:
    static void SimulateFrame(littlesums::App& app);

    engine::TempFolder scratch_;
    std::vector<std::string> said_;
    littlesums::App app_;
};

}  // namespace drive
