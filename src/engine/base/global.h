// Process-wide state that can be reset, so that one test process can start the app many times.
//
//     namespace { struct State { int stars = 0; }; engine::Global<State> state; }
//     state->stars += 1;
//
// Every mutable static in the project is a Global. Main thread only.
#pragma once

#include <utility>

namespace engine {

namespace detail {
void ResetLater(void* global, void (*reset)(void*));
}

/// A value that is made on first use and destroyed by ResetGlobals.
template <class T>
class Global {
public:
    constexpr Global() = default;
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    T& operator*() { return value_ ? *value_ : Make(); }
    T* operator->() { return &**this; }

private:
    T& Make() {
        value_ = new T();
        detail::ResetLater(this, [](void* self) { delete std::exchange(static_cast<Global*>(self)->value_, nullptr); });
        return *value_;
    }

    T* value_ = nullptr;
};

/// Destroys every Global, the one made last first.
void ResetGlobals();

}  // namespace engine
