// WindowedApp: the whole app in a real window, with sound, played and timed from inside its process.
#pragma once

#include "app/window_loop.h"
#include "bench/measures.h"
#include "drive/driver.h"

namespace bench {

class WindowedApp {
public:
    explicit WindowedApp(const std::string& data);

    /// Seconds from the end of the logo's chime until the course menu is on the screen. Call it first.
    double LogoToMenu();
    /// Opens every part of the first `units` units, lets the random player play in it, and returns to the menu.
    void PassThroughCourse(int units);
    /// The share of a core used while nothing moves on the screen.
    double StillScreenLoad();
    /// Seconds from a phone's sending each of many taps until a game's handler has it.
    std::vector<double> PhoneTaps();

    // What the passes have found.

    /// Seconds from the jump until the part is on the screen, by part.
    ByScene loads;
    /// Seconds of a frame's work but the rasterising, 99th percentile, by game.
    ByScene frames;
    /// Resident MiB, by game.
    ByScene memory;

private:
    void UseRealTime();
    /// Seconds until the scene that has been asked for is on the screen.
    double TimeLoad(const std::function<void()>& jump);
    void PlayGame();
    void OpenGameWithPhone();

    littlesums::WindowLoop loop_{true};
    drive::Driver app_;
};

}  // namespace bench
