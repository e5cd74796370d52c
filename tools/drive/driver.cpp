/*
 * Plays the app frame by frame and looks at the result. Playing calls feed input or test a
 * condition and go through Frames, which hands the app to run_frame; unless that is replaced,
 * SimulateFrame lets the network settle and advances the app by kFrame. The looking calls here run
 * no frame, so they show what the last one left. scratch_ is declared before app_, so its path
 * exists when the app is built and the folder outlives the app.
 */
#include "drive/driver.h"

#include <cmath>
#include <map>
#include <thread>

#include "engine/async/scheduler.h"
#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/net/http_listener.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/video/video_player.h"
#include "shell/developer/http_download.h"

namespace drive {

using namespace engine;

namespace {

littlesums::Options Completed(littlesums::Options options, const TempFolder& scratch) {
    if (options.data.empty()) options.data = scratch.Path();
    options.free_ports = true;
    return options;
}

// Named keys must match exactly, while a single letter or digit is taken in either case: "K" gives
// the code of 'k', but "OK" is refused. The cast keeps negative char values out of isalnum, where
// they would be undefined.
int KeyCode(std::string_view name) {
    static const std::map<std::string_view, int> kNamed = {
        {"up", Key::Up},     {"down", Key::Down},   {"left", Key::Left},  {"right", Key::Right},
        {"ok", Key::Return}, {"back", Key::Escape}, {"space", Key::Space}};
    if (kNamed.contains(name)) return kNamed.at(name);
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return std::tolower(name[0]);
    throw Error("unknown key '{}': use up, down, left, right, ok, back, space or a letter", name);
}

/// The simulated clock would outrun the network, so a frame waits until nothing is under way: a reply is there in the
/// next frame however slow the server or busy the machine, and the same commands give the same frames. Only a request
/// held by one of the app's own listeners, such as the phone server, ends the wait, since a frame answers it.
void WaitForNetwork() {
    while (Http::Busy() || VideoPlayer::AnyLoading() || HttpDownLoad::AnyRunning()) {
        if (HttpListener::AnyWaiting()) return;
        Http::Busy() ? Http::Poll(0.001) : std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace

Driver::Driver(littlesums::Options options) : app_(Completed(std::move(options), scratch_)) {
    AudioSource::Spoke().Add(AppOwner(), [this](const std::string& words) { said_.push_back(words); });
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) run_frame(app_);
}

void Driver::SimulateFrame(littlesums::App& app) {
    WaitForNetwork();
    app.Frame(kFrame);
}

// Rounds to whole frames: 0.5 seconds are 30, 0.01 are 1 and 0.005 are none. Truncating could lose
// a frame to a quotient just under a whole number.
void Driver::Step(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

bool Driver::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the first frame, and each time before the deadline, so one
    // that already holds costs no frame and one met by the last frame still counts.
    for (const double end = Time::Now() + seconds; !condition(); Frames(1)) {
        if (Time::Now() >= end) return false;
    }
    return true;
}

void Driver::Key(std::string_view name) {
    const int code = KeyCode(name);
    Input::FeedKey(code, true);
    // The key code ignores case but the text keeps it: "A" presses 'a' and types "A".
    if (name.size() == 1) Input::FeedText(std::string(name));
    Input::FeedKey(code, false);
    Frames(6);
}

void Driver::Mouse(Vec2 position, std::string_view action) {
    if (action != "move" && action != "down" && action != "up")
        throw Error("unknown action '{}': use move, down or up", action);
    Input::FeedMouse(position);
    // "down" feeds no release, so a drag is three calls: down, move, up.
    if (action != "move") Input::FeedKey(Key::MouseLeft, action == "down");
    Frames(3);
}

std::string Driver::Scene() const { return Scenes::ActiveName(); }

Ref<Node> Driver::Focus() const {
    const Ref<EventSystem> events = EventSystem::Current();
    // Inside a member, plain Node means the method Driver::Node, so the type needs its namespace.
    const Ref<engine::Node> hit = events ? EventSystem::HitTest(events->Position()) : nullptr;
    if (!hit || hit->Find<ClickBlocker>()) return nullptr;
    const Ref<Button> button = hit->Find<Button>();
    return button && !button->interactable ? nullptr : hit;
}

std::vector<std::string> Driver::Texts() const {
    std::vector<std::string> texts;
    for (const Visible& visible : CollectVisible()) {
        const auto* label = dynamic_cast<const Text*>(visible.graphic);
        if (!label || label->text.empty() || label->color.a <= 0) continue;
        // A text with no box of its own is a point.
        const Rect area = visible.to_screen.Bounds(label->Self()->LocalRect());
        // The margin of 1 gives a point some area: one at (100, 50) becomes 99 to 101 by 49 to 51,
        // and is listed if that overlaps the clip.
        if (!Rect{area.min - 1.f, area.max + 1.f}.Intersection(visible.clip).Empty()) texts.push_back(label->text);
    }
    return texts;
}

Ref<Node> Driver::Node(std::string_view path) const { return World::Get().Root().Child(path); }

std::vector<std::string> Driver::TakeSaid() { return std::exchange(said_, {}); }

Bitmap Driver::Shot() const { return Rasterize(DrawWorld(true)); }

Stats Driver::Count() const {
    return {static_cast<int>(World::Get().Root().Subtree().size()) - 1, Scheduler::Count(), Tweens::Count(),
            Picture::Count()};
}

}  // namespace drive
