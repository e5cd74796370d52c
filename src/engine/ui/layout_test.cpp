/*
 * Checks the positions that a layout gives after changes to its children and settings, and that a
 * frame without such a change leaves a moved child alone.
 */
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using LayoutTest = EngineTest;

TEST_F(LayoutTest, PlacesTheActiveChildrenAndOnlyWhenSomethingChanged) {
    const auto box = Square("box");
    box->size = {600, 400};
    Layout& layout = box->Add<Layout>();
    layout.gap = 20;
    const auto a = Square("a", {}, box), b = Square("b", {}, box), c = Square("c", {}, box);
    RunFrames(1);
    // Three squares of 100 and two gaps of 20 take 340, so the row starts at -170 and the middle
    // of a is 50 further on.
    EXPECT_THAT(a->position, IsAt(-120, 0));

    a->position = {5, 5};
    RunFrames(1);
    EXPECT_THAT(a->position, IsAt(5, 5));
    b->Hide();
    RunFrames(1);
    EXPECT_THAT(c->position, IsAt(60, 0));

    layout.align = LayoutAlign::End;
    RunFrames(1);
    EXPECT_THAT(c->position, IsAt(250, 0));

    b->Show();
    layout.kind = LayoutKind::Grid, layout.columns = 2, layout.align = LayoutAlign::Start;
    RunFrames(1);
    EXPECT_THAT(b->position, IsAt(-130, 150));
    EXPECT_THAT(c->position, IsAt(-250, 30));
}

}  // namespace
}  // namespace engine
