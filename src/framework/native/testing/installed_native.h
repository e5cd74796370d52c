#pragma once

#include <dlfcn.h>

#include <memory>
#include <utility>

#include "engine/base/error.h"
#include "framework/native/testing/fake_native.h"

/// While it lives, a look-up of the native library by name finds the tests' own, since that is loaded already.
class InstalledNative {
public:
    InstalledNative() {
        if (!library_) throw engine::Error(dlerror());
        state_ = reinterpret_cast<FakeNative* (*)()>(dlsym(library_.get(), "Fake_state"))();
    }

    FakeNative* operator->() const { return state_; }
    std::vector<std::string> TakeCalls() const { return std::exchange(state_->calls, {}); }

private:
    std::unique_ptr<void, int (*)(void*)> library_{dlopen(FAKE_NATIVE_LIBRARY, RTLD_NOW), dlclose};
    FakeNative* state_ = nullptr;
};
