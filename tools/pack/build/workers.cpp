/*
 * Shares numbered steps among threads and reports progress while the calling thread waits for
 * them.
 */
#include "pack/build/workers.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

namespace pack {

void Workers::Run(std::string_view label, size_t count, const std::function<void(size_t)>& step) const {
    std::atomic<size_t> next = 0, done = 0;
    std::vector<std::future<void>> threads;
    for (int i = 0; i < threads_; ++i) {
        threads.push_back(std::async(std::launch::async, [&] {
            // Reading the number and raising it are one atomic act, so no index runs twice. Try
            // catches the exception of a failed step, which therefore counts as done too, and the
            // thread goes on.
            for (size_t index; (index = next++) < count; ++done) problems_.Try([&] { step(index); });
        }));
    }

    // A terminal gets one line that is rewritten; a log gets a line now and then.
    const bool terminal = isatty(STDERR_FILENO);
    const std::chrono::milliseconds interval(terminal ? 200 : 10'000);
    for (const auto& thread : threads) {
        while (thread.wait_for(interval) == std::future_status::timeout) {
            fmt::print(stderr, "{}: {} of {}{}", label, done.load(), count, terminal ? '\r' : '\n');
        }
    }
    if (terminal) fmt::print(stderr, "\033[K");
}

}  // namespace pack
