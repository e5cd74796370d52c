// A time on a clock face, and where its hands point.
#pragma once

#include <string>

namespace kit {

struct ClockTime {
    int hours, minutes;

    /// From a text such as "07:30".
    static ClockTime Parse(const std::string& text) {
        return {std::stoi(text), std::stoi(text.substr(text.find(':') + 1))};
    }

    /// In degrees from twelve o'clock, as a node's rotation: clockwise is negative. The hour hand moves on with the
    /// minutes.
    float HourHand() const { return -30 * (hours + minutes / 60.f); }
    float MinuteHand() const { return -6.f * minutes; }
};

}  // namespace kit
