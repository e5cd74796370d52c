// The time, on a dial and in digits.
#include <cstdio>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// ReadTime lets through hours from 0 to 24 and minutes from 0 to 59.
struct Time {
    int hour = 0, minute = 0;
};

Time ReadTime(const Source& value) {
    const std::string text = value.Text() + (value.Text().find(':') == std::string::npos ? ":00" : "");
    Time time;
    char extra = 0;
    // The %c has to find nothing. In "3:300" the minutes stop after two digits and the last 0
    // lands in `extra`, which makes three matches and fails, as does any text after the time.
    if (std::sscanf(text.c_str(), "%2d:%2d%c", &time.hour, &time.minute, &extra) != 2 || time.hour < 0 ||
        time.hour > 24 || time.minute < 0 || time.minute > 59) {
        value.Fail("expected a time such as \"3:30\", found {}", value.Text());
    }
    return time;
}

}  // namespace

Figure MakeClock(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Time time = ReadTime(value);
    const auto [hour_hand, minute_hand] = Choose<std::pair<bool, bool>>(
        options["hands"],
        {{"both", {true, true}}, {"hour", {true, false}}, {"minute", {false, true}}, {"none", {false, false}}});
    const Color rim = palette.Parse(options["color"], palette.sky);

    Figure clock{400, 400};
    clock.Circle({}, 199, {rim});
    clock.Circle({}, 179, {palette.white, palette.Darker(rim, 0.18f), 5});
    // A minute is 6 degrees and an hour 30. What is drawn later covers what came before: the hands
    // lie over the numerals, and the hub hides where the hands meet.
    for (int minute = 0; minute < 60; ++minute) {
        const bool major = minute % 5 == 0;
        clock.Line(Polar(major ? 162 : 167, minute * 6), Polar(171, minute * 6),
                   major ? Stroke(palette.ink, 5) : Stroke(palette.Lighter(palette.slate, 0.4f), 2.5f));
    }
    for (int hour = 1; hour <= 12; ++hour) {
        clock.Add(studio.Text(std::to_string(hour), 47, palette.ink), Polar(133, hour * 30));
    }
    const auto hand = [&](float degrees, float length, float width, Color color) {
        clock.Line({}, Polar(length, degrees), Stroke(color, width));
    };
    // The hour hand moves half a degree each minute, so 3:30 stands at 90 + 15 = 105 degrees.
    // 15:30 gives 465, a full turn more and thus the same direction, so hours past 12 need no
    // conversion.
    if (hour_hand) hand(time.hour * 30 + time.minute * 0.5f, 70, 21, palette.ink);
    if (minute_hand) hand(time.minute * 6, 108, 11, palette.coral);
    clock.Circle({}, 13, {palette.sun, palette.ink, 4});
    return clock;
}

Figure MakeDigital(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Time time = ReadTime(value);
    const Color body = palette.Parse(options["color"], palette.sky);
    Figure clock{360, 190};
    // The feet come first because the body covers their tops. They reach from y = 65 to 95, the
    // lower edge of the figure, and the body ends at 81.
    for (const float x : {-110.f, 110.f}) clock.Box({x, 80}, {56, 30}, 12, {palette.Darker(body, 0.3f)});
    clock.Box({0, -7}, {360, 176}, 42, {body});
    clock.Box({0, -7}, {320, 136}, 26, {palette.white});
    clock.Add(studio.Text(fmt::format("{}:{:02}", time.hour, time.minute), 108, palette.ink), {0, -7});
    return clock;
}

}  // namespace pack
