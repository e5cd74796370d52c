/*
 * Tests the helpers for scene nodes, timing, tweens, random subsets, points and sequences. The
 * Toolbox tests run on the engine fixture: they build nodes with Square, move time on with RunFor
 * or RunFrames, and check what Note callbacks left through TakeNotes, which also clears it. The
 * Selection, Points and Sequences tests call plain functions and need no engine.
 */
#include "engine/audio/testing/media.h"
#include "engine/testing/engine_fixture.h"
#include "framework/tools/children.h"
#include "framework/tools/points.h"
#include "framework/tools/selection.h"
#include "framework/tools/sequences.h"
#include "framework/tools/timing.h"
#include "framework/tools/tweens.h"
#include "framework/widgets/buttons.h"

namespace OrvaneEngine::Tools {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Toolbox = EngineTest;

TEST_F(Toolbox, FindersCountOnlyTheChildrenThatHaveTheComponent) {
    const Ref<Node> bare = Square("bare"), deep = Square("Canvas", {0, 0}, bare);
    const Ref<Button> hidden = Square("hidden")->Add<Button>(), shown = Square("shown")->Add<Button>();
    hidden->Self()->Hide();
    const Filter<Button> is_shown = [](Ref<Button> button) { return button->Live(); };
    EXPECT_THAT(Extension::GetChildren<Button>(canvas), ElementsAre(hidden, shown));
    // `bare` has no button and is not counted, so the shown button is the second one, at index 1.
    EXPECT_EQ(Extension::FindIndex<Button>(canvas, is_shown), 1);
    EXPECT_EQ(Extension::FindChild<Button>(bare), nullptr);
    EXPECT_THAT(Extension::PickChildren<Button>(canvas, 4, true, is_shown), ElementsAre(shown));
    EXPECT_THAT(canvas->Add<CustomLayout>().GetActor<Button>(1), ElementsAre(hidden));
    EXPECT_EQ(Extension::GetChildByName(canvas, "Canvas"), deep);
    // FindObject starts with the node itself, while GetChildByName above looks below it and finds
    // the grandchild.
    EXPECT_EQ(FindObject(canvas, "Canvas"), canvas);

    Extension::ChildrenForEach<Node>(canvas, [&](Ref<Node> child, int index) {
        Note(child->name + std::to_string(index))();
        // Removing the child being visited must neither skip a sibling nor shift the index.
        child->DestroyNow();
    });
    EXPECT_EQ(TakeNotes(), "bare0 hidden1 shown2");
}

TEST_F(Toolbox, ChildrenGoAtOnceOrAtTheEndOfTheFrame) {
    const Ref<Node> shown = Square("shown"), hidden = Square("hidden");
    hidden->Hide();
    Extension::RemoveAllChildren(canvas, false);
    RemoveAllChildren(canvas);
    // One node is gone at once; the other stays a child until the frame ends.
    EXPECT_THAT(canvas->Children(), ElementsAre(hidden));
    RunFrames(1);
    EXPECT_FALSE(shown || hidden);
}

TEST_F(Toolbox, ACopyHasTheOriginalsOwnTypeAndFields) {
    auto& original = Square("original")->Add<ScaleButton>();
    original.scale = 0.5f;
    const Ref<Node> twin = Square("twin");
    const Ref<Component> copy = CopyComponent<Component>(original, twin);
    ASSERT_EQ(copy.As<ScaleButton>(), twin->Find<ScaleButton>());
    EXPECT_EQ(twin->Get<ScaleButton>().scale, 0.5f);
}

TEST_F(Toolbox, AnAudioTweenLastsItsShareOfTheClipAndCutsNothingOff) {
    const ClipPtr second = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=1", "second.mp3"), "second");
    const ClipPtr blip = Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=0.1", "blip.mp3"), "blip");
    const Ref<AudioSource> source = canvas->Add<AudioSource>();
    owner->Run([&]() -> Task<> {
        // Half of a one-second clip: the note falls at 0.5, between the checks at 0.4 and 0.9.
        co_await DOPlayAudio(source, second, 0.5f);
        Note("half")();
        co_await DOPlayAudio(source, blip, 0);
    });
    RunFor(0.4);
    EXPECT_EQ(TakeNotes(), "");
    RunFor(0.5);
    EXPECT_EQ(TakeNotes(), "half");
    // The blip, begun at 0.5, is over by 0.9, so what still plays is the one-second clip.
    EXPECT_TRUE(source->Playing());
}

TEST_F(Toolbox, DelaysCountFrames) {
    owner->Run(DelayMultiFrame(Note("two"), 2));
    owner->Run(DelayOneFrame(Note("one")));
    owner->Run(DelayMultiFrame(Note("none"), 0));
    // The first check comes before any frame has run: a count of 0 calls as soon as the task is
    // run.
    for (const char* expected : {"none", "one", "two"}) {
        EXPECT_EQ(TakeNotes(), expected);
        RunFrames(1);
    }
}

TEST_F(Toolbox, ADelayedTriggerIsPutOffOnlyWhileItIsPending) {
    DelayedTrigger trigger(owner, 1, Note("rang"));
    RunFor(0.8);
    // At 0.8 the call moves from 1 to 1.8, so it is still silent at 1.6 and has rung by 1.9.
    EXPECT_TRUE(trigger.ReDelay(1, false));
    RunFor(0.8);
    EXPECT_EQ(TakeNotes(), "");
    RunFor(0.3);
    EXPECT_FALSE(trigger.ReDelay(1, false));
    RunFor(2);
    EXPECT_EQ(TakeNotes(), "rang");

    trigger.Reset(owner, Note("never"), true, 1);
    // Hiding the host ends the wait without a call, yet the trigger still holds it, so Cancel
    // below gives true.
    owner->Self()->Reshow();
    // The unnamed trigger is destroyed at the end of this statement, and its wait with it.
    DelayedTrigger(owner, 1, Note("outlived its trigger"));
    RunFor(2);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_TRUE(trigger.Cancel());
}

TEST_F(Toolbox, ShakesSwingAboutWhereTheNodeWasAndEndThere) {
    const Ref<Node> node = Square("card");
    node->scale = Vec2(2);
    node->rotation = 30;
    owner->Play(DOShakeScale(node, 0.4f, 0.1f, 0, 0.5f).With(Ease::Linear));
    owner->Play(DOShakeRotZ(node, 0.8f, 5, 1).With(Ease::Linear));
    // Both shakes are a quarter period in, where the sine is 1: the scale is 2 * (1 + 0.1) = 2.2
    // and the rotation 30 + 5 = 35.
    RunFor(0.2);
    EXPECT_THAT(node->scale, IsAt(2.2, 2.2));
    EXPECT_NEAR(node->rotation, 35, 0.1);
    RunFor(1);
    EXPECT_THAT(node->scale, IsAt(2, 2));
    EXPECT_NEAR(node->rotation, 30, 0.001);
}

TEST(Selection, HoldsAsManyValidElementsAsAskedFor) {
    const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Random random;
    std::set<ptrdiff_t> places;
    for (int round = 0; round < 200; ++round) {
        // Only 7 is valid, so the minimum of 1 holds one of the three places for it.
        const auto three = RandomSubsetWithValidElements(random, ten, [](int n) { return n == 7; }, 3, 1);
        ASSERT_THAT(std::set(three.begin(), three.end()), testing::AllOf(SizeIs(3), testing::Contains(7)));
        places.insert(std::ranges::find(three, 7) - three.begin());
        // Only 1 and 2 are invalid; with at most two valid numbers among four, both must be taken.
        const auto capped = RandomSubsetWithValidElements(random, ten, [](int n) { return n > 2; }, 4, 2, 2);
        ASSERT_THAT(capped, testing::UnorderedElementsAre(1, 2, testing::Gt(2), testing::Gt(2)));
    }
    EXPECT_THAT(places, SizeIs(3));
}

TEST(Points, ClusterIntoOneGroupOrTwo) {
    using Groups = std::vector<std::vector<Vec2>>;
    const Vec2 a{0, 0}, b{1, 0}, c{2, 0}, far{50, 0}, farther{51, 0};
    EXPECT_EQ(Cluster({a}), (Groups{{a}}));
    EXPECT_EQ(Cluster({a, a}), (Groups{{a}, {a}}));
    EXPECT_EQ(Cluster({a, b, c}), (Groups{{a, b, c}}));
    // Two joins at gap 1 leave two groups 49 apart, which is over 1.5 * 1. The group of the first
    // point comes first.
    EXPECT_EQ(Cluster({far, a, farther, b}), (Groups{{far, farther}, {a, b}}));
}

TEST(Points, AreMatchedByExchanges) {
    auto gap = [](float from, float to) { return (from - to) * (from - to); };
    EXPECT_THAT(matchPointSets<float>({1, 2, 3}, {3, 1, 2}, gap), ElementsAre(1, 2, 0));
    EXPECT_THAT(matchCosts({{1, 1}, {1, 1}}), ElementsAre(0, 1));
}

TEST(Sequences, GiveTheirTailAndTheirNodes) {
    std::list<int> list = {1, 2, 3};
    EXPECT_THAT(SequenceExtensions::TakeLast(list, 2), ElementsAre(2, 3));
    EXPECT_THAT(SequenceExtensions::TakeLast(list, -1), IsEmpty());
    for (const auto node : ::Extension::Nodes(list)) {
        // The walk ends at list.end(), which does not move, so a 4 added while it stands on the
        // last node is still visited.
        if (*node == 3) list.push_back(4);
    }
    EXPECT_THAT(SequenceExtensions::TakeLast(list, 9), ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace OrvaneEngine::Tools
