// Keys, controller buttons and the mouse, as they stand in this frame.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {

/// A letter, digit or sign is its lower-case ASCII code.
namespace Key {

inline constexpr int Backspace = 8, Tab = 9, LineFeed = 10, Return = 13, Escape = 27, Space = 32;
inline constexpr int KeypadEnter = 271, Up = 273, Down = 274, Right = 275, Left = 276, PageUp = 280, PageDown = 281;
inline constexpr int MouseLeft = 323, MouseRight = 324;
/// A controller's first button; its pad gives the arrows and its second button Escape.
inline constexpr int Controller = 330;
inline constexpr int kCount = 331;

}  // namespace Key

namespace Input {

/// Went down in this frame.
bool KeyDown(int key);
bool KeyHeld(int key);
/// Came up in this frame.
bool KeyUp(int key);
/// In canvas pixels. A finger on the screen moves it and presses MouseLeft.
Vec2 MousePosition();
/// Notches that the wheel has turned in this frame; away from the user is positive.
float Wheel();
/// The characters typed in this frame, in UTF-8.
const std::string& Typed();

// For the window and the driver. What is fed takes effect in the next frame; a key changes at most once a frame,
// so a quick press and release is never lost.

void FeedKey(int key, bool down);
void FeedMouse(Vec2 position);
void FeedWheel(float notches);
void FeedText(std::string text);
void BeginFrame();

}  // namespace Input
}  // namespace engine
