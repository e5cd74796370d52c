// Workers: runs independent steps on several threads.
#pragma once

#include <functional>
#include <string_view>

#include "pack/build/problems.h"

namespace pack {

class Workers {
public:
    Workers(int threads, Problems& problems) : threads_(threads), problems_(problems) {}

    /// Calls `step` with each number below `count` and waits for all. A step that throws is a problem, and the rest go
    /// on. Work that lasts shows its progress on the standard error stream, under `label`.
    void Run(std::string_view label, size_t count, const std::function<void(size_t)>& step) const;

private:
    int threads_;
    Problems& problems_;
};

}  // namespace pack
