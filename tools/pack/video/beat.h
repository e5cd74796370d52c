// The timing of one step of a script: a spoken line and the actions that go with it.
#pragma once

#include <string>
#include <vector>

#include "pack/video/soundtrack.h"

namespace pack {

class Beat {
public:
    explicit Beat(float start, std::string line = {}, Timing timing = {});

    /// When each of an action's `count` things starts to do what takes `seconds`. `on` is a word of the line, or one
    /// word for each thing; with nothing, the action follows the one before. Things start `stagger` apart.
    std::vector<float> Schedule(const Source& on, size_t count, float stagger, float seconds);
    float Start() const { return start_; }
    /// When the line and all its actions are over.
    float End() const { return end_; }

private:
    float TimeOf(const Source& word);

    float start_;
    std::string line_;
    Timing timing_;
    size_t searched_ = 0;
    float next_action_;
    float end_;
};

}  // namespace pack
