/*
 * Tests the animator with three clips on one node: a looping idle that slides along x, a one-off
 * hop and a held rise along y. A listener on the same node spells out the events as letters, so
 * their order and number can be read from one string.
 */
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

struct Listener : Component {
    void Hear(std::string text) { heard += text; }

    std::string heard;
};
COMPONENT(Listener, Component) { METHOD(Hear); }

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        const Track rise{.property = Property::Y, .keys = {{0, 0}, {1, 100}}, .linear = true};
        const Track slide{.property = Property::X, .keys = {{0, 0}, {1, 100}}, .linear = true};
        animator.states = {{"idle", {.tracks = {slide}, .events = {{0, "Hear", "i"}}, .loop = true}},
                           {"hop", {.tracks = {rise}, .events = {{0.5f, "Hear", "h"}, {1, "Hear", "!"}}}},
                           {"up=true", {.tracks = {rise}, .hold = true}}};
        // The animator was enabled before it had any states; showing the node again makes it enter
        // idle.
        node->Reshow();
    }

    const Ref<Node> node = Square("actor", {7, 7});
    Animator& animator = node->Add<Animator>();
    Listener& listener = node->Add<Listener>();
};

TEST_F(AnimatorTest, ATriggeredClipFiresItsEventsOnceAndReturnsToIdle) {
    RunFor(2.5);
    animator.Trigger("hop");
    RunFor(0.6);
    EXPECT_THAT(node->pose.offset, IsAt(0, 60));
    EXPECT_THAT(node->position, IsAt(7, 7));
    RunFor(0.6);
    EXPECT_EQ(animator.State(), "idle");
    EXPECT_EQ(node->pose.offset.y, 0);
    // Idle fires at 0, 1 and 2 s, the hop at 0.5 and 1 s, and idle once more as it restarts.
    EXPECT_EQ(listener.heard, "iiih!i");
    EXPECT_THROW(animator.Trigger("fly"), Error);
}

TEST_F(AnimatorTest, AHeldPoseLastsUntilItsParameterChangesOrItIsShownAgain) {
    for (const bool reshow : {false, true}) {
        animator.SetBool("up", true);
        RunFor(3);
        // A repeated value must not restart the clip.
        animator.SetBool("up", true);
        EXPECT_THAT(node->pose.offset, IsAt(0, 100));
        reshow ? node->Reshow() : animator.SetBool("up", false);
        RunFor(0.1);
        // Idle slides 100 a second, so 0.1 s gives x = 10, and y is back at 0.
        EXPECT_THAT(node->pose.offset, IsAt(10, 0));
    }
}

}  // namespace
}  // namespace engine
