/*
 * Lets a random player finish every part of each unit, and checks that the scenes came in the
 * order of the course and that no faults were recorded.
 */
#include "tests/players/random_player.h"

#include <gtest/gtest.h>

#include "engine/scene/component.h"

namespace {

class EveryUnit : public testing::TestWithParam<int> {};

TEST_P(EveryUnit, IsFinishedPartByPartByTheRandomPlayer) {
    // Test names count units from 1, the course from 0.
    const int unit = GetParam() - 1;
    drive::Driver app({.seed = static_cast<uint64_t>(unit)});
    std::vector<std::string> parts = app.Course().at(unit), visited;
    // The root scene is expected once the last part is over.
    parts.emplace_back("RootScene");

    app.Open(unit, 0);
    engine::AppOwner().EveryFrame([&] {
        // Runs every frame, so a scene is noted only when it differs from the last.
        if (visited.empty() || visited.back() != app.Scene()) visited.push_back(app.Scene());
    });
    for (players::RandomPlayer child(app, unit); !app.Location().empty(); app.AwaitScene()) child.FinishPart();

    EXPECT_EQ(visited, parts);
    EXPECT_EQ(engine::TakeFaults(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(, EveryUnit, testing::Range(1, 22), testing::PrintToStringParamName());

}  // namespace
