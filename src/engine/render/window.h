// Window: shows draw lists, letterboxed, and feeds the keyboard, game controllers, mouse and touch to Input.
#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"

namespace engine {

class Window {
public:
    /// Throws an Error that says what to do when there is no display.
    Window(const std::string& title, bool fullscreen);
    ~Window();

    /// Takes the events that have come, and says whether there were any. Closing the window calls Quit.
    bool ReadEvents();
    /// Sleeps until there is an event to read, for at most `seconds`. Says whether there is one.
    bool AwaitEvent(double seconds);
    /// Sends an event that means nothing else. Safe from any thread.
    static void Wake();
    /// Draws the list, unless it looks the same as the one on the screen. Says whether it drew.
    bool Show(DrawList list);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
