/*
 * Opens a window through SDL, passes its events on to Input and draws a list when there is
 * something new to see. AwaitEvent leaves the event it finds in SDL's queue, and ReadEvents then
 * takes it out. The two halves meet in the stale flag, which window events set and Show clears.
 * What belongs to SDL sits in Parts, whose order of members is the order of starting up.
 */
#include "engine/render/window.h"

#include <map>
#include <utility>

#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Nothing here filters it out: ReadEvents hands it to Input::FeedKey like any other key.
constexpr int kNoKey = -1;

int KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_SELECT: return Key::Return;
        case SDLK_AC_BACK: return Key::Escape;
        // SDL gives keys that make a character its code, Return and Escape included, so ASCII
        // passes unchanged. Its codes for other keys, such as F1, lie far above 128.
        default: return code < 128 ? code : kNoKey;
    }
}

int KeyOfControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_A: return Key::Controller;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        default: return kNoKey;
    }
}

int KeyOfMouseButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT ? Key::MouseLeft : button == SDL_BUTTON_RIGHT ? Key::MouseRight : kNoKey;
}

// SDL has already undone the letterbox.
void FeedMouse(int x, int y) { Input::FeedMouse({x, kScreenSize.y - static_cast<float>(y)}); }

struct Subsystems {
    Subsystems() {
        // Without it the software renderer loads OpenGL all the same.
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (driver && std::string_view(driver) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(kSubsystems) != 0)
            throw Error("cannot open a window ({}): is there a display?", SDL_GetError());
    }
    // SDL counts how often a subsystem was started, so this takes back one start and no more.
    ~Subsystems() { SDL_QuitSubSystem(kSubsystems); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;

WindowHandle Open(const std::string& title, bool fullscreen) {
    // With no display SDL falls back on a driver that shows nothing, and the app would run unseen.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // A driver named in the hint is let through, even this one, so running unseen stays
        // possible on request.
        throw Error("cannot open a window: there is no display. Start the app from a desktop session");
    }
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Rect size{0, 0, 1280, 720};
    if (fullscreen) SDL_GetDisplayBounds(0, &size);
    WindowHandle window(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
    if (!window) throw Error("cannot open a window: {}", SDL_GetError());
    return window;
}

}  // namespace

// Members are built from the top down and destroyed from the bottom up, so controllers and
// renderer go before the window, and the window before SDL's subsystems. Moving subsystems below
// window would open the window before video is started.
struct Window::Parts {
    Parts(const std::string& title, bool fullscreen) : window(Open(title, fullscreen)), renderer(window.get()) {
        // Only now: a renderer may make the window anew, and going full screen waits for the window manager each time.
        SDL_ShowWindow(window.get());
    }

    Subsystems subsystems;
    WindowHandle window;
    Renderer renderer;
    // SDL sends button events just for controllers that are open, so the handles are kept here, by
    // instance ID.
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, SdlDeleter<SDL_GameControllerClose>>> controllers;
    DrawList shown;
    // True at first, so that the first Show draws even an empty list.
    bool stale = true;
};

Window::Window(const std::string& title, bool fullscreen) : parts_(std::make_unique<Parts>(title, fullscreen)) {}

Window::~Window() = default;

bool Window::ReadEvents() {
    bool any = false;
    // The loop's step sets any, so events that no case handles count too, among them those from
    // Wake.
    for (SDL_Event event; SDL_PollEvent(&event); any = true) {
        switch (event.type) {
            case SDL_QUIT: Quit(); break;
            // A resize or an uncovered window may have lost the picture, so the next Show draws
            // even an unchanged list.
            case SDL_WINDOWEVENT: parts_->stale = true; break;
            case SDL_KEYDOWN:
            // A key held down comes as repeated SDL_KEYDOWN events, and the repeats are fed as
            // presses too.
            case SDL_KEYUP: Input::FeedKey(KeyOf(event.key.keysym.sym), event.key.state == SDL_PRESSED); break;
            case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
            case SDL_MOUSEMOTION: FeedMouse(event.motion.x, event.motion.y); break;
            case SDL_MOUSEWHEEL: Input::FeedWheel(event.wheel.preciseY); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The position goes first, so that Input has the place of the click before the
                // click itself.
                FeedMouse(event.button.x, event.button.y);
                Input::FeedKey(KeyOfMouseButton(event.button.button), event.button.state == SDL_PRESSED);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                Input::FeedKey(KeyOfControllerButton(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is an index among the devices, but on removal it is an instance ID.
                // Storing by instance ID lets the erase below find the entry.
                parts_->controllers[SDL_JoystickGetDeviceInstanceID(event.cdevice.which)].reset(
                    SDL_GameControllerOpen(event.cdevice.which));
                break;
            case SDL_CONTROLLERDEVICEREMOVED: parts_->controllers.erase(event.cdevice.which); break;
            default: break;
        }
    }
    return any;
}

bool Window::AwaitEvent(double seconds) {
    const int milliseconds = static_cast<int>(1000 * seconds);
    if (SDL_NumJoysticks() == 0) return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
    // A controller has to be asked, which SDL would do a thousand times a second.
    constexpr int kAskEvery = 15;
    // Waits in whole steps and so never asks for more than the given time: 100 milliseconds make
    // six steps, or 90.
    for (int waited = kAskEvery; waited <= milliseconds; waited += kAskEvery) {
        SDL_Delay(kAskEvery);
        if (SDL_PollEvent(nullptr)) return true;
    }
    return false;
}

void Window::Wake() {
    SDL_Event event{.type = SDL_USEREVENT};
    SDL_PushEvent(&event);
}

bool Window::Show(DrawList list) {
    // The exchange comes first, so the flag is cleared whether or not the lists differ. When it
    // was set, they are not compared at all.
    if (!std::exchange(parts_->stale, false) && list == parts_->shown) return false;
    parts_->shown = std::move(list);
    parts_->renderer.Draw(parts_->shown);
    return true;
}

}  // namespace engine
