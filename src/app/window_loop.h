// WindowLoop: runs the app's frames in a window, with sound, in real time.
// There are sixty a second, with two exceptions. While the screen stands still and nothing is due, the loop sleeps
// until something is. And while a scene loads, frames follow at once and unseen, so that a quick load is a clean cut.
#pragma once

#include <optional>

#include "app/app.h"
#include "engine/render/window.h"

namespace littlesums {

/// Make it before the App, which must go first.
class WindowLoop {
public:
    static constexpr double kFrame = 1 / 60.0;

    explicit WindowLoop(bool fullscreen);

    /// Waits until the next frame is due, runs it and shows it.
    void Frame(App& app);

    engine::Window window;

private:
    void Wait();
    bool InQuickLoad();
    void Show();

    // Moments of real time.
    double frame_began_, last_stirred_;
    std::optional<double> load_began_;
    bool shown_any_ = false;
};

/// Seconds on a clock that never goes back.
double RealTime();

}  // namespace littlesums
