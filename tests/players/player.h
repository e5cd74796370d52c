// Player: a child with the remote, in one part of the course. It knows only what is on the screen or has been spoken.
// What it cannot do throws, which fails the test.
#pragma once

#include <functional>

#include "drive/driver.h"
#include "tests/players/phone.h"
#include "tests/players/screen.h"

namespace players {

class Player {
public:
    /// Starts the app, opens the part or developer scene of that name, and confirms the intro dialog.
    explicit Player(const std::string& scene, uint64_t seed = 1);

    drive::Driver app;
    Phone phone{app};

    /// Runs until something can be confirmed; false when the part has ended instead.
    bool AwaitTurn();
    bool Ended() const;
    /// Walks to a control with the arrows. Choose then confirms it twice, as small children do.
    void WalkTo(Ref<Node> control);
    void Choose(Ref<Node> control);
    /// Walks to a control of the overlay, such as "playmode/double", and confirms it once.
    void Press(const std::string& overlay_path);
    /// With the mouse. Each then waits a second, for what it has moved to settle.
    void Click(Ref<Node> control) { Drag(control, control); }
    void Drag(Ref<Node> from, Ref<Node> to);

    /// The first node of the scene with that name, or at that path from such a node: "options/0".
    Ref<Node> Find(const std::string& name) const;
    /// The visible buttons of the scene that can be pressed.
    std::vector<Ref<Node>> Options() const;
    /// The first that fits. Throws when none does, or with `only` when several do.
    Ref<Node> Option(const std::function<bool(Ref<Node>)>& fits, bool only = true) const;
    Ref<Node> OptionShowing(const std::string& text) const;
    Ref<Node> OptionShowing(int number) const { return OptionShowing(std::to_string(number)); }

    /// Every line spoken since the dialog, oldest first.
    const std::vector<std::string>& Heard();
    /// The last of them that contains `words`. Throws when none does.
    std::string LastHeard(const std::string& words);
    /// How often the help has been shown.
    int Helps() const { return helps_; }

    /// With LITTLESUMS_SHOTS set to a folder, saves the screen there as "<scene>-<moment>.png".
    void Shot(const std::string& moment);

private:
    std::string scene_;
    std::vector<int> location_;
    std::vector<std::string> heard_;
    int helps_ = 0;
};

}  // namespace players
