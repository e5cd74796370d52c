/*
 * Lays out targets, named a, b, c and so on in order, presses arrows written as characters and
 * compares the names of the targets visited. The cases cover the cost rule, the select event,
 * tracking, the handover between mouse and keys, and targets that cannot be reached.
 */
#include "input/navigation/dynamic_navi.h"

#include "engine/ui/button.h"
#include "input/testing/hub_fixture.h"

namespace input {
namespace {

using namespace engine;
using DynamicNaviTest = HubTest;

TEST_F(DynamicNaviTest, AnArrowGoesToTheCheapestTarget) {
    const struct {
        const char* what;
        std::vector<Vec2> places;
        const char *arrows, *visited;
    } cases[] = {
        {"along a line, and round its ends", {{-200, 0}, {0, 0}, {200, 0}}, ">>><", "bcac"},
        {"straight ahead beats near and aside", {{0, 0}, {200, 150}, {0, 300}}, "^", "c"},
        {"a little aside beats far ahead", {{0, 0}, {200, 30}, {600, 0}}, ">", "b"},
        {"nothing above: round to the one below", {{0, 0}, {0, -200}}, "^", "b"},
        {"what is behind and off the line is no goal", {{0, 0}, {-300, 110}}, ">", "a"},
    };
    for (const auto& [what, places, arrows, visited] : cases) {
        const auto targets = Targets(places);
        Attach<DynamicNavi>(targets);
        // In the second case b, at (200, 150), costs 150 + 40,000 / 150 * 10, about 2,817, while
        // c, straight up, costs 300.
        EXPECT_EQ(Walk(arrows), visited) << what;
        for (const auto& target : targets) target->DestroyNow();
    }
}

TEST_F(DynamicNaviTest, OnlyAKeyTellsTheTargetThatItIsSelected) {
    const auto targets = Targets({{0, 0}, {200, 0}});
    for (const auto& target : targets) target->Add<CursorEvent>().eventOnSelect.Add(owner, Note(target->name));
    const auto navi = Attach<DynamicNavi>(targets);

    // Moves the focus to b without a note.
    navi->SetPos(targets[1]);
    EXPECT_EQ(Focus(), "b");
    Walk("<^");
    // The left arrow reaches a. For the up arrow b lies level and costs 1,400,000 against
    // 1,000,000 for staying, so a is selected a second time.
    EXPECT_EQ(TakeNotes(), "a a");
}

TEST_F(DynamicNaviTest, FollowsAMovingTargetUntilTheMouseTakesOver) {
    const auto targets = Targets({{0, 0}, {200, 0}, {400, 0}});
    Attach<DynamicNavi>(targets);
    targets[0]->position.x = -500;
    RunFrames(1);
    EXPECT_EQ(Focus(), "a");

    PointAt({400, 30});
    targets[2]->position.x = 420;
    RunFrames(1);
    // Tracking would have put the pointer at 420.
    EXPECT_THAT(hub->GetPos() - kScreenSize / 2.f, IsAt(400, 30)) << "the mouse has the pointer";
    EXPECT_EQ(Walk("<"), "b") << "from the target under the mouse";

    targets[1]->DestroyNow();
    RunFrames(1);
    // The focus was on b, at index 1; with b dropped from the list, that index belongs to c.
    EXPECT_EQ(Focus(), "c");
}

TEST_F(DynamicNaviTest, NeitherADisabledNorAHiddenTargetIsReached) {
    const auto targets = Targets({{0, 0}, {200, 0}, {400, 0}, {1200, 0}});
    Attach<DynamicNavi>(targets);
    targets[1]->Get<Button>().interactable = false;
    // From c the second arrow finds nothing reachable ahead and wraps to a.
    EXPECT_EQ(Walk(">>"), "ca") << "the one off the screen is not reached either";
    PointAt({200, 0});
    // A button that is switched off does not count as a control, so the mouse does not take over
    // and the next arrow starts from a.
    EXPECT_TRUE(hub->IsMouseIdle());
    EXPECT_EQ(Walk(">"), "c");
}

}  // namespace
}  // namespace input
