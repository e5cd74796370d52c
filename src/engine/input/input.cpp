/*
 * The Feed functions only queue events; BeginFrame replays them in order into the State that the
 * queries read. Replay stops at the first event that cannot be taken in this frame, and that one
 * and those behind it wait, so their order is kept.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <variant>

#include "engine/base/global.h"
#include "engine/base/time.h"

namespace engine::Input {
namespace {

struct KeyChange {
    int key;
    bool down;
};

struct State {
    std::deque<std::variant<KeyChange, Vec2, float, std::string>> queue;
    std::bitset<Key::kCount> held, changed;
    Vec2 mouse{0};
    float wheel = 0;
    std::string typed;

    // Each says whether the event could be taken in this frame.

    bool Take(KeyChange change) {
        // A repeat of the present state is swallowed and is no change. Press, release and press
        // fed together take three frames: down, up, down.
        if (held[change.key] == change.down) return true;
        if (changed[change.key]) return false;
        held[change.key] = change.down;
        return changed[change.key] = true;
    }
    bool Take(Vec2 position) {
        // A press belongs to the place where it was made.
        if (changed[Key::MouseLeft]) return false;
        mouse = position;
        return true;
    }
    bool Take(float notches) { return wheel += notches, true; }
    bool Take(const std::string& text) { return typed += text, true; }
};
Global<State> state;

// FeedKey drops other keys before they are queued, so Take may index the bitsets unchecked.
bool IsKey(int key) { return key >= 0 && key < Key::kCount; }

}  // namespace

bool KeyHeld(int key) { return IsKey(key) && state->held[key]; }
bool KeyDown(int key) { return KeyHeld(key) && state->changed[key]; }
bool KeyUp(int key) { return IsKey(key) && !state->held[key] && state->changed[key]; }
Vec2 MousePosition() { return state->mouse; }
float Wheel() { return state->wheel; }
const std::string& Typed() { return state->typed; }

void FeedKey(int key, bool down) {
    if (IsKey(key)) state->queue.emplace_back(KeyChange{key, down});
}
void FeedMouse(Vec2 position) { state->queue.emplace_back(position); }
void FeedWheel(float notches) { state->queue.emplace_back(notches); }
void FeedText(std::string text) { state->queue.emplace_back(std::move(text)); }

void BeginFrame() {
    state->changed.reset();
    state->wheel = 0;
    state->typed.clear();
    auto& queue = state->queue;
    // Asked before the queue is emptied, so a frame that takes an event also asks for the next,
    // where `changed` is cleared.
    if (!queue.empty() || state->held.any()) Time::StayAwake();
    while (!queue.empty() && std::visit([](const auto& event) { return state->Take(event); }, queue.front()))
        queue.pop_front();
}

}  // namespace engine::Input
