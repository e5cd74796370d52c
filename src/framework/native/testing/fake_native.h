// What the tests' own native library remembers and answers. A test reaches it through the entry "Fake_state".
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FakeNative {
    struct Event {
        std::string bytes;
        int32_t temporary = 0;
        uint16_t level = 0;
    };
    struct Frame {
        int32_t width, height, format;
        std::string bytes;
    };

    /// Each client's waiting events, by its role. The calls are those of the client that joined last.
    std::map<int, std::deque<Event>> inboxes;
    int client = 0;
    std::optional<Frame> frame;
    /// Every call but the two polls, as "entry arguments".
    std::vector<std::string> calls;
    /// The size of the buffer at the last poll for an event.
    int32_t capacity = 0;
};
