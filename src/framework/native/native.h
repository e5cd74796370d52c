// The host's native library, "Native": a local event service, and camera and microphone recognition.
// It is no part of this program and normally absent. Each entry is looked up on first use; calling one throws
// LibraryNotFound or EntryNotFound. Texts are UTF-8; a truth value is an integer. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/error.h"

namespace OrvaneEngine {
namespace Native {

struct NotFound : engine::Error {
    using Error::Error;
};
struct LibraryNotFound : NotFound {
    using NotFound::NotFound;
};
struct EntryNotFound : NotFound {
    using NotFound::NotFound;
};

/// What the entries that fill a buffer answer when they do not: -ENOENT, -EAGAIN and -ENOMEM.
inline constexpr int32_t kNoSuchThing = -2, kNothingNew = -11, kBufferTooSmall = -12;

void* FindEntry(const char* name);

template <class... Args>
struct Entry {
    const char* name;

    int32_t operator()(Args... args) const { return reinterpret_cast<int32_t (*)(Args...)>(FindEntry(name))(args...); }
};

}  // namespace Native

/// (port)
inline constexpr Native::Entry<int32_t> Native_startEventServer{"Native_startEventServer"};
/// (address, port, role)
inline constexpr Native::Entry<const char*, int32_t, uint8_t> Native_startEventClient{"Native_startEventClient"};
/// (temporary, level, payload, size): reaches every client, the sender too.
inline constexpr Native::Entry<int32_t, uint16_t, const char*, int32_t> Native_sendEvent{"Native_sendEvent"};
/// (temporary, level, buffer, size, capacity): 0 or more when an event was copied.
inline constexpr Native::Entry<int32_t*, uint16_t*, char*, int32_t*, int32_t> Native_getEvent{"Native_getEvent"};
/// The event fetched last has been handled.
inline constexpr Native::Entry<> Native_finishEvent{"Native_finishEvent"};

/// (role, task, parameter, size): true when accepted. The task "NONE" stops the camera.
inline constexpr Native::Entry<int32_t, const char*, const char*, int32_t> Native_setCameraTask{"Native_setCameraTask"};
inline constexpr Native::Entry<> Native_setPreviewTask{"Native_setPreviewTask"};
/// (id, width, height, format, size, buffer, capacity): 0 when a new frame was copied.
inline constexpr Native::Entry<int32_t, int32_t*, int32_t*, int32_t*, int32_t*, char*, int32_t> Native_getCameraTexture{
    "Native_getCameraTexture"};
inline constexpr Native::Entry<> Native_switchNextCamera{"Native_switchNextCamera"};
/// (figure): true when accepted.
inline constexpr Native::Entry<const char*> Native_setTangram{"Native_setTangram"};
/// (role, task, parameter, size): true when accepted.
inline constexpr Native::Entry<int32_t, const char*, const char*, int32_t> Native_setMicTask{"Native_setMicTask"};

// The library offers these too; the app calls none of them. Those with (buffer, size, capacity) answer as
// Native_getEvent does.

inline constexpr Native::Entry<char*, int32_t*, int32_t> Native_getPaintResult{"Native_getPaintResult"};
inline constexpr Native::Entry<char*, int32_t*, int32_t> Native_getPaintCardResult{"Native_getPaintCardResult"};
inline constexpr Native::Entry<> Native_triggerFace{"Native_triggerFace"};
inline constexpr Native::Entry<char*, int32_t*, int32_t> Native_getFaceResult{"Native_getFaceResult"};

/// The library's own analytics.
namespace Tracer {
inline constexpr Native::Entry<char*, int32_t*, int32_t> Native_getTracerConfig{"Native_getTracerConfig"};
inline constexpr Native::Entry<const char*> Native_setDeviceID{"Native_setDeviceID"};
inline constexpr Native::Entry<const char*> Native_setDeviceInfo{"Native_setDeviceInfo"};
/// (event, its parameters as JSON)
inline constexpr Native::Entry<const char*, const char*> Native_trace{"Native_trace"};
}  // namespace Tracer

namespace Tools {

/// The number that the library reads in handwritten strokes.
inline int NativeTraj_recogDigits(const std::string& trajs) {
    return Native::Entry<const char*>{"NativeTraj_recogDigits"}(trajs.c_str());
}

}  // namespace Tools
}  // namespace OrvaneEngine
