/*
 * Sends log lines to standard error through spdlog and copies them to the live Capture objects.
 * Write does both under one mutex, which Capture also takes to join or leave the list and to read
 * its lines.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine::Log {
namespace {

// The sink is the single-threaded kind, with no lock of its own, so logging goes through the
// mutex.
struct State {
    std::mutex mutex;
    spdlog::logger logger{"littlesums", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<Capture*> captures;

    State() { logger.set_pattern("%T.%e %^%-7l%$ %v"); }
};

// Never destroyed: other statics log while the process ends.
State& Shared() {
    static State* state = new State;
    return *state;
}

spdlog::level::level_enum ToLibrary(Level level) {
    // Indexed by the value of Level, so the order must match that enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void SetLevel(Level level) { Shared().logger.set_level(ToLibrary(level)); }

void Write(Level level, std::string_view line) {
    std::lock_guard lock(Shared().mutex);
    Shared().logger.log(ToLibrary(level), line);
    // The level is not looked at here, so a capture also gets lines that are too low to be
    // printed.
    for (Capture* capture : Shared().captures) capture->lines_.emplace_back(line);
}

Capture::Capture() {
    std::lock_guard lock(Shared().mutex);
    Shared().captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(Shared().mutex);
    // Leaving the list under the lock means no Write can still be adding to this object
    // afterwards.
    std::erase(Shared().captures, this);
}

std::vector<std::string> Capture::Lines() const {
    std::lock_guard lock(Shared().mutex);
    return lines_;
}

int Capture::Count(std::string_view text) const {
    std::lock_guard lock(Shared().mutex);
    return static_cast<int>(
        std::ranges::count_if(lines_, [&](const std::string& line) { return line.find(text) != line.npos; }));
}

}  // namespace engine::Log
