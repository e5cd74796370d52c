// For tests: a child who listens to an ordinal question and counts along the screen.
#pragma once

#include "tests/players/scripts.h"

namespace ordinals {

/// The option that the last question means. It must count from one of `ends`: 上, 下, 左 or 右.
inline auto CountFrom(std::vector<std::string> ends) {
    return [ends](players::Player& child) {
        const std::string asked = child.LastHeard("第");
        const auto counts_from = [&](const std::string& end) { return asked.starts_with("从" + end); };
        EXPECT_TRUE(std::ranges::any_of(ends, counts_from)) << asked;
        const int ordinal = players::NumbersIn(asked).at(0);
        EXPECT_EQ(players::NumberOn(child.Find("bubble")), ordinal);

        auto options = child.Find("options")->Children();
        std::ranges::sort(options, {}, [&](const auto& option) {
            const engine::Vec2 at = option->WorldPosition();
            return counts_from("左") ? at.x : counts_from("右") ? -at.x : counts_from("下") ? at.y : -at.y;
        });
        return options.at(ordinal - 1);
    };
}

}  // namespace ordinals
