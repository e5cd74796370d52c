#include "app/window_loop.h"

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/http_listener.h"
#include "shell/navigator/navigator.h"

namespace littlesums {

using namespace engine;

namespace {

using Duration = std::chrono::duration<double>;

// After a stall or a suspend the story goes on from where it was instead of jumping ahead.
constexpr double kLongestFrame = 0.25;
// The loop rests once no event has come and nothing has been drawn for so long.
constexpr double kStillAfter = 0.5;
// Whatever has not asked to be woken is still looked at this often.
constexpr double kLongestRest = 0.25;
// A load that takes longer shows its progress.
constexpr double kLongestQuickLoad = 0.2, kQuickFrame = 0.001;

void TuneCLibrary() {
    // Left to itself, the allocator keeps the memory of decoded pictures, in a pool for every thread that made one.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_ARENA_MAX, 1);
    // Or the time zone's file is looked at anew for the date of every entry of every bundle.
    setenv("TZ", ":/etc/localtime", /*overwrite=*/0);
}

bool ChangingScene() {
    const Ref<Node> veil = Navigator::Get("loading");
    return Navigator::IsLoading() || (veil && veil->Showing());
}

}  // namespace

double RealTime() { return Duration(std::chrono::steady_clock::now().time_since_epoch()).count(); }

WindowLoop::WindowLoop(bool fullscreen) : window("小小算术", fullscreen) {
    frame_began_ = last_stirred_ = RealTime();
    TuneCLibrary();
    HttpListener::OnRequest(Window::Wake);
    Mixer::Open();
}

void WindowLoop::Frame(App& app) {
    Wait();
    const double now = RealTime(), seconds = now - std::exchange(frame_began_, now);
    if (window.ReadEvents()) last_stirred_ = now;
    app.Frame(std::min(seconds, kLongestFrame), [this] { Show(); });
}

void WindowLoop::Wait() {
    if (InQuickLoad()) return std::this_thread::sleep_for(Duration(kQuickFrame));

    const double rest = std::min(Time::UntilWake() - kFrame, kLongestRest);
    if (rest > kFrame && frame_began_ > last_stirred_ + kStillAfter) {
        const bool stirred = window.AwaitEvent(rest);
        // The rest is no part of the next frame, or what begins to move in it would jump.
        const double now = RealTime();
        Time::Rest(std::min(now - std::exchange(frame_began_, now), rest));
        if (stirred) return;
    }
    std::this_thread::sleep_for(Duration(frame_began_ + kFrame - RealTime()));
}

bool WindowLoop::InQuickLoad() {
    if (!ChangingScene()) {
        // The scene that has gone leaves holes in the heap.
        if (std::exchange(load_began_, std::nullopt)) malloc_trim(0);
        return false;
    }
    if (!load_began_) load_began_ = RealTime();
    return RealTime() < *load_began_ + kLongestQuickLoad;
}

void WindowLoop::Show() {
    if (InQuickLoad()) return;
    if (window.Show(DrawWorld())) last_stirred_ = frame_began_;
    if (!std::exchange(shown_any_, true)) Log::Debug("the first frame is on the screen");
}

}  // namespace littlesums
