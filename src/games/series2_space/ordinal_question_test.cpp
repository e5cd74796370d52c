/*
 * Draws many questions at each level and checks that the pairs of end and ordinal that turn up are
 * exactly the expected ones.
 */
#include "games/series2_space/ordinal_question.h"

#include <set>

#include "tests/players/scripts.h"

namespace ordinals {
namespace {

using namespace players;

TEST(OrdinalQuestion, EachLevelAsksEveryPlaceFromItsOwnEnds) {
    const std::vector<std::set<From>> ends_by_level = {{From::Last}, {From::First}, {From::First, From::Last}};
    for (int level = 0; const auto& ends : ends_by_level) {
        ++level;
        std::set<std::pair<From, int>> asked, expected;
        ForManyDraws([&](Random& random) {
            const Question q = DrawQuestion(random, level, From::Last);
            asked.emplace(q.from, q.Ordinal());
        });
        // Gives five pairs for level 1 or 2, and ten for level 3. A pair that is never drawn fails
        // the test, as does one from the wrong end.
        for (From end : ends) {
            for (int ordinal = 1; ordinal <= 5; ++ordinal) expected.emplace(end, ordinal);
        }
        EXPECT_EQ(asked, expected) << "level " << level;
    }
}

}  // namespace
}  // namespace ordinals
