// Problems: the mistakes found so far. One does not end the run, so that an author sees them all at once.
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

/// Safe from any thread.
class Problems {
public:
    /// Runs `step`. If it throws, notes why and returns false.
    template <class F>
    bool Try(F&& step) {
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            Add(error.what());
            return false;
        }
    }

    void Add(std::string message);
    bool Any() const { return !Messages().empty(); }
    /// Sorted, each once.
    std::vector<std::string> Messages() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

/// How many letters must be added, dropped or changed; case does not count.
size_t EditDistance(std::string_view from, std::string_view to);

/// To end a message about an unknown word: "; did you mean 'x'?", or a short list of what is known, or nothing.
std::string Suggest(std::string_view word, std::vector<std::string> known);

}  // namespace pack
