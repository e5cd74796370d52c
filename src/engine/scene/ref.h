// Ref<T>: how everything but its owner holds a node, a component or a running task.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

template <class T>
class Ref;

/// The base of whatever a Ref can point to.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once destroyed. The memory lasts to the end of the frame, so code that destroyed itself can return.
    bool Alive() const { return generation_ != nullptr; }

protected:
    /// Makes every Ref to this object test false.
    void Expire();

private:
    template <class>
    friend class Ref;

    uint32_t* generation_;
};

namespace detail {
[[noreturn]] void ThrowEmptyRef(bool destroyed);
}

/// A weak handle: it tests false once its target is destroyed, and throws, never dangles, when used then.
/// T may also be an interface that the target implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <std::derived_from<Object> U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) {
        if (target && target->Alive()) *this = Ref(target, target->generation_, *target->generation_);
    }
    template <std::derived_from<Object> U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get(), other.cell_, other.generation_) {}

    explicit operator bool() const { return cell_ && *cell_ == generation_; }
    T& operator*() const {
        if (!*this) detail::ThrowEmptyRef(cell_ != nullptr);
        return *target_;
    }
    T* operator->() const { return &**this; }
    /// The target or null. Do not keep it.
    T* Get() const { return *this ? target_ : nullptr; }

    /// The same target as a U; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return target ? Ref<U>(target, cell_, generation_) : nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    template <class>
    friend class Ref;

    Ref(T* target, const uint32_t* cell, uint32_t generation) : target_(target), cell_(cell), generation_(generation) {}

    T* target_ = nullptr;
    const uint32_t* cell_ = nullptr;
    uint32_t generation_ = 0;
};

template <std::derived_from<Object> T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;

}  // namespace engine
