#include "input/navigation/cursor.h"
#include "input/navigation/row_major_navi.h"
#include "input/testing/hub_fixture.h"

namespace input {
namespace {

using namespace engine;

TEST_F(HubTest, EveryConfirmKeyClicksTheFocusOnceAndOnlyOnRelease) {
    Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}}));
    for (const int key : MultiInputHelper::CONFIRM_KEYS) {
        Press(key);
        RunFrames(4);
    }
    EXPECT_EQ(TakeNotes(), "a a a a");

    Walk(">");
    Hold(Key::Return, true);
    RunFor(1);
    EXPECT_EQ(TakeNotes(), "");
    Hold(Key::Return, false);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "b");
}

TEST_F(HubTest, TheMouseTakesOverOnAControlBeyondTwentyPixelsAndAnArrowTakesBack) {
    Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}, {400, 0}}));
    const Vec2 rest = Input::MousePosition() - kScreenSize / 2.f;
    Target("near", rest + Vec2(60, 0));
    PointAt(rest + Vec2(10, 0));
    PointAt(rest + Vec2(20, 0));
    EXPECT_TRUE(hub->IsMouseIdle());
    EXPECT_TRUE(cursor->Active());

    PointAt(rest + Vec2(20.5f, 0));
    EXPECT_FALSE(hub->IsMouseIdle());
    EXPECT_FALSE(cursor->Active());
    ClickAt({400, 0});
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "c");

    hub->SetPos(Vec2(0), false);
    RunFrames(1);
    EXPECT_EQ(Focus(), "c") << "a move made by code must not take the pointer from the mouse";

    EXPECT_EQ(Walk(">"), "a");
    EXPECT_TRUE(cursor->Active());
    EXPECT_THAT(cursor->LocalPosition(), IsAt(0, 0));
}

TEST_F(HubTest, TheMouseAndTheRemoteShareOneFocus) {
    Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}, {400, 0}}));
    PointAt({200, 300});
    EXPECT_TRUE(hub->IsMouseIdle()) << "off every control the mouse takes nothing from the remote";
    EXPECT_EQ(Focus(), "a");

    PointAt({400, 10});
    EXPECT_EQ(Walk(">"), "a") << "the arrow starts from the control under the mouse";

    PointAt({200, 0});
    PointAt({200, 300});
    EXPECT_TRUE(hub->IsMouseIdle());
    EXPECT_TRUE(cursor->Active());
    EXPECT_EQ(Focus(), "b") << "off every control, the focus is where the mouse left it";
    Press(Key::Return);
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "b");

    PointAt({200, 10});
    EXPECT_FALSE(hub->IsMouseIdle()) << "back on a control, any move takes over";
    Hold(Key::MouseLeft, true);
    PointAt({200, 300});
    Hold(Key::MouseLeft, false);
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "") << "a press that leaves its control clicks nothing, there or at the focus";
}

TEST_F(HubTest, OnlyTheTopNavigatorMovesAndTheOneBelowResumesWhereItWas) {
    const auto targets = Targets({{0, 0}, {200, 0}, {0, 200}, {200, 200}});
    const auto game = Attach<RowMajorNavi>({targets[0], targets[1]});
    Walk(">");
    const auto dialog = Attach<RowMajorNavi>({targets[2], targets[3]});
    EXPECT_EQ(Walk(">>>"), "dcd");

    game->SetPos(targets[0]);
    hub->AttachNavi(game);
    EXPECT_EQ(Focus(), "d") << "attaching again does not raise it";
    hub->AttachOrTopNavi(game);
    EXPECT_EQ(Focus(), "b");

    hub->DetachNavi(game);
    hub->AttachNavi(game, 0);
    EXPECT_EQ(Focus(), "d");
    dialog->Self()->DestroyNow();
    EXPECT_EQ(Focus(), "b");
    EXPECT_EQ(Walk(">"), "a");
}

TEST_F(HubTest, ADummyNavigatorHidesTheCursorAndStopsTheArrowsButNotConfirm) {
    EXPECT_FALSE(cursor->Active());
    Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}}));
    hub->AttachNavi(Ref(owner->Self()->Add<DummyNavi>()));

    EXPECT_FALSE(cursor->Active());
    EXPECT_EQ(Walk(">"), "a");
    Press(Key::Return);
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "a");
}

TEST_F(HubTest, ADisabledNavigatorReadsNoKeysAndItsCursorLingers) {
    const auto navi = Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}}));
    navi->SetEnabled(false);
    EXPECT_EQ(Walk(">"), "a");
    EXPECT_TRUE(cursor->Active());
    RunFor(0.5);
    EXPECT_FALSE(cursor->Active());

    navi->SetEnabled(true);
    navi->SetEnabled(false);
    navi->SetEnabled(true);
    RunFor(0.5);
    EXPECT_TRUE(cursor->Active()) << "the late hiding must not undo the showing that followed it";
}

TEST_F(HubTest, ADisabledHubGivesThePointerBackToTheMouse) {
    Attach<RowMajorNavi>(Targets({{0, 0}, {200, 0}}));
    hub->SetEnabled(false);
    Press(Key::Return);
    RunFrames(3);
    ClickAt({200, 0});
    EXPECT_EQ(TakeNotes(), "b");
}

TEST_F(HubTest, TheHandMirrorsItselfAtTheRightAndBottomEdges) {
    Cursor& hand = cursor->Add<Cursor>();
    hand._pointer = Square("pointer", Vec2(0), cursor);
    hand._check_point = Square("check", {90, -90}, cursor);
    const NodeRef drawing = Square("drawing", Vec2(0), hand._pointer);
    Attach<RowMajorNavi>(Targets({{0, 0}, {900, 0}, {0, -500}}));

    EXPECT_THAT(drawing->scale, IsAt(1, 1));
    Walk(">");
    EXPECT_THAT(drawing->scale, IsAt(-1, 1));
    Walk(">");
    EXPECT_THAT(drawing->scale, IsAt(1, -1));
}

}  // namespace
}  // namespace input
