#pragma once

#include <fmt/format.h>

#include <string>

#include "kit/templates/clock_time.h"
#include "kit/templates/questions.h"

namespace OTT_HuanRanYiXinDeZhong_1_0 {

using kit::ClockTime;

/// The text itself and two other times. No two of the three share their hours or their minutes.
inline std::vector<std::string> DrawCandidates(engine::Random& random, const std::string& text) {
    const ClockTime time = ClockTime::Parse(text);
    std::vector<int> hours = random.Shuffled(kit::Numbers(1, 12));
    std::vector<int> minutes = random.Shuffled<int>({0, 10, 20, 30, 40, 50});
    std::erase(hours, time.hours);
    std::erase(minutes, time.minutes);

    std::vector<std::string> texts{text};
    for (int i : {0, 1}) texts.push_back(fmt::format("{:02}:{:02}", hours[i], minutes[i]));
    return random.Shuffled(std::move(texts));
}

}  // namespace OTT_HuanRanYiXinDeZhong_1_0
