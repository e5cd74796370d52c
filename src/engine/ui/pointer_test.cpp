/*
 * Feeds mouse and key input to a running scene and checks which buttons were clicked, by the names
 * their handlers note down. It covers depth order, clipping, several clicks in one frame and a
 * source in place of the mouse. TakeNotes also empties the notes, so each check sees only what
 * came after the one before.
 */
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class PointerTest : public EngineTest {
protected:
    Ref<Node> NotingButton(const std::string& name, Vec2 position, Ref<Node> parent = nullptr) {
        const auto node = Square(name, position, parent);
        node->Add<Button>().on_click.Add(owner, Note(name));
        return node;
    }
};

TEST_F(PointerTest, OnlyTheFrontmostTargetIsClicked) {
    const auto back = NotingButton("back", {0, 0}), front = NotingButton("front", {50, 0});
    // x = 25 lies in both squares, x = -25 in the back one alone, and y = 60 above both.
    ClickAt({25, 0}), ClickAt({-25, 0}), ClickAt({0, 60});
    EXPECT_EQ(TakeNotes(), "front back");

    // A button that is not interactable still takes the hit, so the click does not fall through to
    // the one behind.
    front->Get<Button>().interactable = false;
    ClickAt({25, 0});
    EXPECT_EQ(TakeNotes(), "");
    back->Add<SortingGroup>().order = 1;
    ClickAt({25, 0});
    EXPECT_EQ(TakeNotes(), "back");

    const auto overlay = Node::Create("overlay");
    overlay->Add<Canvas>(true, 0);
    overlay->Add<ClickBlocker>();
    ClickAt({25, 0});
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PointerTest, ClippedPartsAndReleasesElsewhereAreNoClicks) {
    const auto window = Square("window");
    window->Add<Clipper>();
    NotingButton("half hidden", {50, 0}, window);
    // The button reaches from 0 to 100 but the window ends at 50, so 75 is in the part cut off.
    ClickAt({75, 0});
    Drag({25, 0}, {300, 0});
    EXPECT_EQ(TakeNotes(), "");
    ClickAt({25, 0});
    EXPECT_EQ(TakeNotes(), "half hidden");
}

TEST_F(PointerTest, ClicksWithinOneFrameAllArriveWhereTheyWereMade) {
    NotingButton("left", {-100, 0}), NotingButton("right", {100, 0});
    // Both clicks are fed before a frame runs, so each must keep its own position rather than use
    // the latest.
    for (const float x : {-100.f, 100.f}) {
        Input::FeedMouse(kScreenSize / 2.f + Vec2(x, 0));
        Input::FeedKey(Key::MouseLeft, true);
        Input::FeedKey(Key::MouseLeft, false);
    }
    RunFrames(4);
    EXPECT_EQ(TakeNotes(), "left right");
}

TEST_F(PointerTest, AnotherSourceReplacesTheMouse) {
    struct Remote : Component, PointerSource {
        Vec2 Position() const override { return kScreenSize / 2.f; }
        bool Held() const override { return Input::KeyHeld(Key::Return); }
    };
    const auto button = NotingButton("middle", {0, 0}), ring = Square("ring", {}, button);
    button->Get<Button>().hover_look = ring;
    PointAt({500, 0});
    EXPECT_FALSE(ring->Active());

    EventSystem::Current()->source = canvas->Add<Remote>();
    // The mouse no longer counts, so of this click and the Return key only the key leaves a note.
    ClickAt({0, 0});
    Press(Key::Return);
    EXPECT_EQ(TakeNotes(), "middle");
    EXPECT_TRUE(ring->Active());
}

}  // namespace
}  // namespace engine
