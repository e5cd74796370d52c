/*
 * Tests the scene tree from outside: order and paths, placement, the calls in a component's life,
 * and events. Components and listeners write notes, which the tests then compare as one string, so
 * a missing, extra or misplaced call fails. The hard cases are those where a callback destroys
 * part of the tree it is called from.
 */
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using namespace testing;
using NodeTest = EngineTest;

/// Reports the calls of its life.
struct Diarist : Component {
    explicit Diarist(std::function<void(std::string)> write) : write(std::move(write)) {}

    void OnCreated() override { write("created"); }
    void OnEnabled() override { write("enabled"); }
    void OnStart() override { write("start"); }
    void OnUpdate() override { write("update"); }
    void OnLateUpdate() override { write("late"); }
    void OnDisabled() override { write("disabled"); }
    void OnDestroyed() override { write("destroyed"); }

    std::function<void(std::string)> write;
};

TEST_F(NodeTest, TheTreeKeepsItsOrderAndRefusesWhatCannotBe) {
    const auto a = Square("a"), b = Square("b"), c = Square("c"), leaf = Square("leaf", {0, 0}, b);
    a->BringToFront();
    // The order goes from a, b, c to b, c, a and then, with -5 clamped to 0, to c, b, a.
    c->SetIndex(-5);
    EXPECT_THAT(canvas->Children(), ElementsAre(c, b, a));
    EXPECT_EQ(canvas->Child("b/leaf"), leaf);
    EXPECT_FALSE(canvas->FindChild("a/leaf"));
    EXPECT_THAT([&] { b->Child(1); }, ThrowsMessage<Error>(HasSubstr("Canvas/b")));
    EXPECT_THAT([&] { leaf->Get<Image>(); }, ThrowsMessage<Error>(HasSubstr("Canvas/b/leaf has no engine.Image")));
    EXPECT_THROW(b->SetParent(leaf), Error);
}

TEST_F(NodeTest, TransformsComposeAndSurviveReparenting) {
    const auto turned = Square("turned", {100, 0}), child = Square("child", {50, 0}, turned);
    turned->rotation = 90;
    turned->scale = {2, -2};
    // The child's (50, 0) is scaled to (100, 0), turned by 90 degrees to (0, 100) and moved to
    // (100, 100) pixels, which is (1, 1) at 100 pixels to the unit.
    EXPECT_THAT(child->WorldPosition(), IsAt(1, 1));
    EXPECT_THAT(ScreenPosition(*child), IsAt(1060, 640));

    child->rotation = 30;
    const Vec2 corner = child->ToWorld()({50, 20});
    // The old parent mirrors, as one of its scales is negative, so this also covers the reversed
    // angle in SetParent.
    child->SetParent(canvas, true);
    EXPECT_THAT(child->ToWorld()({50, 20}), IsAt(corner.x, corner.y));
    child->SetParent(turned);
    // Without stay_in_place the numbers stay and the place changes: (100, 100) is the position it
    // had under the canvas.
    EXPECT_THAT(child->position, IsAt(100, 100));
    child->SetWorldPosition({-3, 2});
    EXPECT_THAT(child->WorldPosition(), IsAt(-3, 2));
}

TEST_F(NodeTest, AnchorsFollowTheParentsRectangle) {
    const auto bar = Square("bar", {0, -10});
    bar->anchor_min = {0, 1}, bar->anchor_max = {1, 1}, bar->pivot = {0.5f, 1};
    // The width is 1920 - 40 = 1880 around the middle, so x runs from 20 to 1900; the top edge
    // lies 10 below 1080, and the bottom 100 lower.
    bar->size = {-40, 100};
    EXPECT_THAT(ScreenRect(*bar).min, IsAt(20, 970));
    EXPECT_THAT(ScreenRect(*bar).max, IsAt(1900, 1070));
}

TEST_F(NodeTest, AComponentGetsTheCallsOfItsLifeInOrder) {
    const auto parent = Square("parent"), node = Square("node", {0, 0}, parent);
    parent->Hide();
    const Ref diarist = node->Add<Diarist>([&](std::string call) { Note(call)(); });
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "created");
    parent->Show();
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "enabled start update late");
    parent->Reshow();
    parent->Destroy();
    EXPECT_TRUE(node);
    RunFrames(2);
    // Showing again brings no second "start". Destroy waits for the end of the frame, so one more
    // update and late update come first.
    EXPECT_EQ(TakeNotes(), "disabled enabled update late disabled destroyed");

    // New objects reuse the generation cells of destroyed ones; the old Refs must stay false even
    // so, because the count in the cell has moved on.
    Square("takes the freed handles")->Add<Component>();
    EXPECT_FALSE(node || diarist);
    EXPECT_THROW(node->Show(), Error);
}

TEST_F(NodeTest, AnyCallMayThrowOrDestroyTheTreeItStandsIn) {
    for (const std::string call : {"created", "enabled", "start", "update", "late", "disabled", "destroyed"}) {
        const auto parent = Square("parent"), node = Square("node", {0, 0}, parent);
        node->Add<Diarist>([&](const std::string& now) {
            if (now != call) return;
            parent->DestroyNow();
            throw Error("in " + now);
        });
        RunFrames(1);
        // The "disabled" and "destroyed" calls come only when something takes the node away, which
        // in those rounds happens here.
        if (node) node->DestroyNow();
        RunFrames(1);
        EXPECT_EQ(canvas->ChildCount(), 0) << call;
        // Exactly one fault: the call that destroyed its own tree is not made a second time.
        EXPECT_THAT(TakeFaults(), ElementsAre("in " + call));
    }
}

TEST_F(NodeTest, AListenerGoesWithItsOwnerEvenWhileTheEventIsRaised) {
    Event<> event;
    const Ref other = Square("other")->Add<Component>();
    event.Add(owner, [&] { other->DestroyNow(); });
    event.Add(other, Note("dropped"));
    event.Add(owner, Note("added"));
    event.Bind({owner, Note("bound")});
    event.Raise();
    event.Clear();
    event.Raise();
    // Bound listeners come first, though this one was added last. The first added listener
    // destroys the owner of the second, which is then skipped although it was already in the list
    // being called. After Clear only the bound one is left.
    EXPECT_EQ(TakeNotes(), "bound added bound");
}

}  // namespace
}  // namespace engine
