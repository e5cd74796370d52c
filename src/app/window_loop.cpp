#include "app/window_loop.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"

namespace littlesums {

using namespace engine;

namespace {

using Duration = std::chrono::duration<double>;

// After a stall or a suspend the story goes on from where it was instead of jumping ahead.
constexpr double kLongestFrame = 0.25;

}  // namespace

double RealTime() { return Duration(std::chrono::steady_clock::now().time_since_epoch()).count(); }

WindowLoop::WindowLoop(bool fullscreen) : window("小小算术", fullscreen), last_(RealTime()) {
    Picture::DecodeAhead(true);
    Mixer::Open();
}

void WindowLoop::Frame(App& app) {
    std::this_thread::sleep_for(Duration(last_ + kFrame - RealTime()));
    const double now = RealTime(), seconds = now - std::exchange(last_, now);
    window.ReadEvents();
    app.Frame(std::min(seconds, kLongestFrame), [&] { window.Show(DrawWorld()); });
    if (!std::exchange(shown_any_, true)) Log::Debug("the first frame is on the screen");
}

}  // namespace littlesums
