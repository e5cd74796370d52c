/*
 * Plays one part of the course through the remote and the mouse, reading the screen and the speech
 * to find its answers. The constructor opens the part and notes its location, and Ended compares
 * against that. A test then repeats AwaitTurn, a look at Options or Heard, and Choose. Failures
 * are thrown as errors that name the scene or the control.
 */
#include "tests/players/player.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"

namespace players {

using namespace engine;

namespace {

constexpr double kLongestWait = 120;

// Parts of the course are opened by unit and position, and a scene that is in no unit is loaded
// directly.
void Open(drive::Driver& app, const std::string& scene) {
    const auto course = app.Course();
    for (int unit = 0; unit < std::ssize(course); ++unit) {
        const auto part = std::ranges::find(course[unit], scene);
        if (part != course[unit].end()) return app.Open(unit, static_cast<int>(part - course[unit].begin()));
    }
    app.LoadScene(scene);
}

}  // namespace

Player::Player(const std::string& scene, uint64_t seed) : app({.seed = seed}), scene_(scene) {
    Open(app, scene);
    location_ = app.Location();
    if (app.Scene() != scene) throw Error("{} has not opened: {}", scene, fmt::format("the app is in {}", app.Scene()));

    // Counts the frames in which the help goes from hidden to shown: hidden, shown, shown, hidden,
    // shown makes 2. The exchange hands back the former state while storing the present one.
    AppOwner().EveryFrame([this, help = app.Node("MenuCanvas/error"), showing = false]() mutable {
        helps_ += !std::exchange(showing, help->Showing()) && help->Showing();
    });
    if (!app.Dialog()) return;
    app.Step(0.5);
    Shot("0-dialog");
    // Drops what the dialog has said, so that Heard begins after it.
    app.TakeSaid();
    app.Key("ok");
}

bool Player::Ended() const { return app.Location() != location_ || app.Scene() != scene_ || app.Loading(); }

bool Player::AwaitTurn() {
    auto fail_on_fault = [] {
        if (const auto faults = TakeFaults(); !faults.empty()) throw Error("fault: {}", faults.front());
    };
    // The faults are looked at before each test of the condition, so a fault ends the wait at once
    // and is not reported as being stuck.
    const bool came = app.StepUntil([&] { return fail_on_fault(), Ended() || app.Focus(); }, kLongestWait);
    if (!came) throw Error("{} is stuck: nothing can be confirmed", scene_);
    // A focus alone is not a turn: it may belong to whatever follows the part.
    return !Ended();
}

// Only the right arrow is used, so the controls must be linked in a way that leads through all of
// them by going right.
void Player::WalkTo(Ref<Node> control) {
    constexpr int kMostSteps = 60;
    for (int step = 0; app.Focus() != control; ++step) {
        if (step == kMostSteps) throw Error("the arrows do not reach {}", control->Path());
        app.Key("right");
    }
}

void Player::Choose(Ref<Node> control) {
    WalkTo(control);
    app.Key("ok");
    // A question of several picks may be open again already, and then a second press would be a second pick.
    if (!app.Focus()) app.Key("ok");
}

void Player::Press(const std::string& overlay_path) {
    WalkTo(app.Node("MenuCanvas/" + overlay_path));
    app.Key("ok");
}

void Player::Drag(Ref<Node> from, Ref<Node> to) {
    // Takes the middle of the node's own rectangle to the screen, so scaled or turned nodes are
    // hit too.
    const auto middle = [](Ref<Node> node) { return PlacementOf(*node).to_screen(node->LocalRect().Center()); };
    const Vec2 start = middle(from), end = middle(to);
    app.Mouse(start, "down");
    app.Mouse(end, "move");
    app.Mouse(end, "up");
    app.Step(1);
}

// Looks under Canvas only. The overlay lies in MenuCanvas and is reached by Press.
Ref<Node> Player::Find(const std::string& name) const {
    for (const auto& node : app.Node("Canvas")->Subtree()) {
        if (const Ref<Node> found = node->FindChild(name)) return found;
    }
    throw Error("{} has no node {}", scene_, name);
}

std::vector<Ref<Node>> Player::Options() const {
    std::vector<Ref<Node>> options = app.Node("Canvas")->Subtree();
    std::erase_if(options, [](const Ref<Node>& node) {
        const auto button = node->Find<Button>();
        return !button || !button->Live() || !button->interactable || !Visible(node);
    });
    return options;
}

Ref<Node> Player::Option(const std::function<bool(Ref<Node>)>& fits, bool only) const {
    std::vector<Ref<Node>> fitting = Options();
    std::erase_if(fitting, std::not_fn(fits));
    // A second fitting option is an error by default, since the question would then have no clear
    // answer.
    if (fitting.empty() || (only && fitting.size() > 1))
        throw Error("{}: {} options fit the question", scene_, fitting.size());
    return fitting.front();
}

// The whole text has to match, so 1 does not find an option showing 12.
Ref<Node> Player::OptionShowing(const std::string& text) const {
    return Option([&](Ref<Node> option) { return TextOn(option) == text; });
}

// TakeSaid gives the lines since the last call, and they are gathered here so that older ones can
// still be searched. The returned list grows with later calls.
const std::vector<std::string>& Player::Heard() {
    for (std::string& line : app.TakeSaid()) heard_.push_back(std::move(line));
    return heard_;
}

std::string Player::LastHeard(const std::string& words) {
    const auto& lines = Heard();
    const auto last =
        std::find_if(lines.rbegin(), lines.rend(), [&](auto& line) { return line.find(words) != line.npos; });
    if (last == lines.rend()) throw Error("{} has not said '{}'", scene_, words);
    return *last;
}

void Player::Shot(const std::string& moment) {
    if (const char* folder = std::getenv("LITTLESUMS_SHOTS")) {
        WriteFile(fmt::format("{}/{}-{}.png", folder, scene_, moment), app.Shot().EncodePng());
    }
}

}  // namespace players
