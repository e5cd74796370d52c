// Results that are worked out once and shared between threads.
#pragma once

#include <map>
#include <mutex>

namespace pack::voice {

template <class Key, class Value>
class Memo {
public:
    /// The value for `key`, from `make()` the first time. Different keys are made side by side.
    template <class Make>
    const Value& Get(const Key& key, Make make) const {
        Slot& slot = SlotFor(key);
        const std::lock_guard lock(slot.mutex);
        if (!slot.made) slot.value = make();
        slot.made = true;
        return slot.value;
    }

private:
    struct Slot {
        std::mutex mutex;
        bool made = false;
        Value value;
    };

    Slot& SlotFor(const Key& key) const {
        const std::lock_guard lock(mutex_);
        return slots_[key];
    }

    mutable std::mutex mutex_;
    mutable std::map<Key, Slot> slots_;
};

}  // namespace pack::voice
