// App: every layer, wired together. The window program and the driver differ only in how they run its frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.h"

namespace littlesums {

class Server;

/// What is left empty takes its default.
struct Options {
    std::string content, data;
    /// The account server; by default one is started inside this process.
    std::string server;
    /// The certificates to trust, in place of the system's.
    std::string ca;
    std::string scene = "Logo";
    uint64_t seed = 0;
    /// Every listener takes a free port, so that many apps can run at once.
    bool free_ports = false;
};

/// One at a time. When it goes, the process is as it was before.
class App {
public:
    explicit App(const Options& options);
    ~App();

    void Frame(double seconds, const std::function<void()>& draw = nullptr) { runtime_.Frame(seconds, draw); }

private:
    // First, so that it still answers while the app shuts down.
    std::unique_ptr<Server> server_;
    engine::Runtime runtime_;
};

}  // namespace littlesums
