// WindowLoop: runs the app's frames in a window, with sound, in real time.
#pragma once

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
    /// When the last frame began, in seconds of real time.
    double last_;
    bool shown_any_ = false;
};

/// Seconds on a clock that never goes back.
double RealTime();

}  // namespace littlesums
