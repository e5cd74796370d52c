// What the camera and the microphone have in common.
#pragma once

#include <string>
#include <string_view>

#include "framework/events/event_core.h"
#include "framework/orv_global.h"

namespace OrvaneEngine::Recognition {

/// Results arrive as text events: the microphone's begin with this, and all others are the camera's.
inline constexpr std::string_view kMicPrefix = "Mic:";

/// Sends a result as the library would.
inline void Post(std::string text) { EventCore::Instance().SendEvent({.isTemp = true, .evt = std::move(text)}); }

inline int OwnRole() {
    const auto params = OrvGlobal::getInstance<InitParams>();
    return params ? params->role : 0;
}

}  // namespace OrvaneEngine::Recognition
