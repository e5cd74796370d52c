/*
 * Turns a line's per-byte timing into start times for actions, while `searched_`, `next_action_`
 * and `end_` carry the place in the line and the clock from one call to the next.
 */
#include "pack/video/beat.h"

#include <algorithm>

namespace pack {
namespace {

/// However many things there are, the last starts no later than this after the first.
constexpr float kLongestSpread = 1.2f;

}  // namespace

Beat::Beat(float start, std::string line, Timing timing)
    : start_(start),
      line_(std::move(line)),
      timing_(std::move(timing)),
      next_action_(start),
      end_(start + timing_.seconds) {}

std::vector<float> Beat::Schedule(const Source& on, size_t count, float stagger, float seconds) {
    std::vector<float> times;
    if (on.IsList()) {
        if (on.Items().size() != count) on.Fail("`on` has {} words for {} things", on.Items().size(), count);
        for (const Source& word : on.Items()) times.push_back(TimeOf(word));
    } else {
        const float first = on ? TimeOf(on) : next_action_;
        // Ten things with a stagger of 0.5 start 0.12 s apart, so the last starts 1.08 s after the
        // first.
        for (size_t i = 0; i < count; ++i) times.push_back(first + i * std::min(stagger, kLongestSpread / count));
    }
    next_action_ = std::ranges::max(times) + seconds;
    end_ = std::max(end_, next_action_);
    return times;
}

float Beat::TimeOf(const Source& word) {
    // Going on from the last word found lets a repeated word mean its next occurrence; if none
    // follows, the last one in the line is taken.
    size_t at = line_.find(word.Text(), searched_);
    if (at == std::string::npos) at = line_.rfind(word.Text());
    if (at >= line_.size()) word.Fail("the line \"{}\" does not say {}", line_, word.Text());
    searched_ = at + word.Text().size();
    return start_ + timing_.bytes[at];
}

}  // namespace pack
