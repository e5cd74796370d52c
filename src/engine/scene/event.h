// Callbacks and events. Each function handed over has an owning component and is dropped with it.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;

/// A function that does nothing once its owner is gone: `Callback<int>{this, [this](int n) { ... }}`.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(Ref<Component> owner, std::function<void(Args...)> function)
        : owner_(owner), function_(std::move(function)) {}

    template <std::invocable<Args...> F>
        requires(!std::is_same_v<F, Callback>)
    Callback(F) {
        static_assert(sizeof(F) == 0, "a callback needs an owner: write {this, [this] { ... }}");
    }

    explicit operator bool() const { return owner_ && function_; }
    Ref<Component> Owner() const { return owner_; }

    /// A failure inside is a fault and does not reach the caller.
    void operator()(Args... args) const {
        if (!*this) return;
        // The copy keeps the function alive should it replace this callback.
        Guard([&, function = function_] { function(args...); });
    }

private:
    Ref<Component> owner_;
    std::function<void(Args...)> function_;
};

/// A list of listeners, called in the order in which they were added; those bound in the scene come first.
template <class... Args>
class Event {
public:
    void Add(Callback<Args...> listener) {
        std::erase_if(added_, [](const auto& old) { return !old; });
        added_.push_back(std::move(listener));
    }
    void Add(Ref<Component> owner, std::function<void(Args...)> listener) { Add({owner, std::move(listener)}); }
    /// Adds a listener that Clear leaves in place. For scene loading.
    void Bind(Callback<Args...> listener) { bound_.push_back(std::move(listener)); }
    /// Removes every listener that Add has added.
    void Clear() { added_.clear(); }

    bool HasListeners() const { return !Listeners().empty(); }

    /// Calls the listeners present now; they may change the list, or destroy it.
    void Raise(Args... args) const {
        for (const auto& listener : Listeners()) listener(args...);
    }

private:
    std::vector<Callback<Args...>> Listeners() const {
        std::vector<Callback<Args...>> all = bound_;
        all.insert(all.end(), added_.begin(), added_.end());
        std::erase_if(all, [](const auto& listener) { return !listener; });
        return all;
    }

    std::vector<Callback<Args...>> bound_, added_;
};

}  // namespace engine
