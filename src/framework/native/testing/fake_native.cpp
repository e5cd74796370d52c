// A native library for tests: an event service inside the process, and a camera that shows what it is given.
// It lacks Native_switchNextCamera on purpose.
#include "framework/native/testing/fake_native.h"

#include <cerrno>

namespace {

FakeNative fake;

// Answers 1, which callers of the task entries read as accepted.
int32_t Note(std::string call) {
    fake.calls.push_back(std::move(call));
    return 1;
}

// The parameter is read by its size, so it may hold zero bytes. Null with size 0 is fine too: role
// 1 stopping the camera is noted as "camera 1 NONE()".
int32_t NoteTask(const std::string& device, int32_t role, const char* task, const char* param, int32_t size) {
    return Note(device + " " + std::to_string(role) + " " + task + "(" + std::string(param, param + size) + ")");
}

// Sets the size even when the bytes do not fit, so that the caller can grow its buffer and ask
// again. For 10 bytes and a capacity of 4, the size becomes 10, nothing is copied and the answer
// is false.
bool Copy(const std::string& bytes, char* buffer, int32_t* size, int32_t capacity) {
    *size = static_cast<int32_t>(bytes.size());
    if (*size <= capacity) bytes.copy(buffer, bytes.size());
    return *size <= capacity;
}

}  // namespace

extern "C" {

FakeNative* Fake_state() { return &fake; }

int32_t Native_startEventServer(int32_t port) { return Note("serve " + std::to_string(port)); }

int32_t Native_startEventClient(const char* address, int32_t port, uint8_t role) {
    // Joining again with the same role keeps the events that already wait for it.
    fake.inboxes.try_emplace(fake.client = role);
    return Note("join " + std::string(address) + ":" + std::to_string(port) + " as " + std::to_string(role));
}

int32_t Native_sendEvent(int32_t temporary, uint16_t level, const char* payload, int32_t size) {
    // Each inbox gets its own copy, the sender's included. A role without an inbox yet misses the
    // event.
    for (auto& [role, inbox] : fake.inboxes) inbox.push_back({std::string(payload, size), temporary, level});
    return 0;
}

int32_t Native_getEvent(int32_t* temporary, uint16_t* level, char* buffer, int32_t* size, int32_t capacity) {
    fake.capacity = capacity;
    auto& inbox = fake.inboxes[fake.client];
    if (inbox.empty()) return -EAGAIN;
    // The event stays in front, so the next poll with a larger buffer gets it.
    if (!Copy(inbox.front().bytes, buffer, size, capacity)) return -ENOMEM;
    *temporary = inbox.front().temporary;
    *level = inbox.front().level;
    inbox.pop_front();
    // The number still waiting: 0 means that this was the last one, not that there was none.
    return static_cast<int32_t>(inbox.size());
}

int32_t Native_finishEvent() { return Note("finish"); }

int32_t Native_setCameraTask(int32_t role, const char* task, const char* param, int32_t size) {
    return NoteTask("camera", role, task, param, size);
}

int32_t Native_setMicTask(int32_t role, const char* task, const char* param, int32_t size) {
    return NoteTask("mic", role, task, param, size);
}

int32_t Native_setPreviewTask() { return Note("preview"); }

int32_t Native_setTangram(const char* figure) { return Note(std::string("tangram ") + figure); }

int32_t NativeTraj_recogDigits(const char* trajs) { return std::stoi(trajs); }

int32_t Native_getCameraTexture(int32_t, int32_t* width, int32_t* height, int32_t* format, int32_t* size, char* buffer,
                                int32_t capacity) {
    if (!fake.frame) return -EAGAIN;
    if (!Copy(fake.frame->bytes, buffer, size, capacity)) return -ENOMEM;
    *width = fake.frame->width;
    *height = fake.frame->height;
    *format = fake.frame->format;
    // A frame is given out once; after that the answer is -EAGAIN until a test sets another.
    fake.frame.reset();
    return 0;
}
}
