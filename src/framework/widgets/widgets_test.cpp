// The cases that the scene Widgets, which tests/framework_scenes_test.cpp plays, does not reach.
#include <filesystem>

#include "engine/base/files.h"
#include "engine/testing/engine_fixture.h"
#include "framework/widgets/aspect_keeper.h"
#include "framework/widgets/editor.h"
#include "framework/widgets/follower.h"
#include "framework/widgets/radio_buttons.h"
#include "framework/widgets/scene_helpers.h"
#include "framework/widgets/sprites_stroke.h"

namespace OrvaneEngine {
namespace {

using namespace engine;
using namespace OTTUtils_1_0;
using Widgets = EngineTest;

// Listeners added before the first frame must vanish, because OnStart clears both the component's
// event and those of the buttons.
TEST_F(Widgets, RadioButtonsDropEarlyListenersAndLeaveTheChoiceToTheirOwner) {
    auto& radio = canvas->Add<RadioButtons>();
    radio._buttons = {Square("a")->Add<Button>(), Square("b", {200, 0})->Add<Button>()};
    radio._radioEventHandler.Add(owner, [this](int) { Note("early")(); });
    radio._buttons[1]->on_click.Add(owner, Note("early click"));
    RunFrames(1);
    radio._radioEventHandler.Add(owner, [this](int choice) { Note(std::to_string(choice))(); });
    radio.SetValue(0);
    // SetValue(0) has blocked the button at 0, so the middle click reports nothing. The button at
    // 200 reports twice, because a click alone does not block it.
    ClickAt({200, 0}), ClickAt({0, 0}), ClickAt({200, 0});
    EXPECT_EQ(TakeNotes(), "1 1");
}

TEST_F(Widgets, AnAspectKeeperKeepsTheFirstSizeItGetsAsItsBox) {
    const Ref<Node> node = Node::Create("picture", canvas);
    auto& keeper = node->Add<AspectKeeper>();
    // There is no box yet, so this only stores the ratio. The component goes on waiting through
    // the next two frames.
    keeper.Fit(2);
    RunFrames(2);
    node->size = {400, 300};
    RunFrames(1);
    // The box becomes 400 by 300, and ratio 2 makes the height 400 / 2 = 200.
    EXPECT_THAT(node->size, IsAt(400, 200));
    // The box stays 400 by 300 although the node itself has shrunk. Ratio 0.5 gives a width of 300
    // * 0.5 = 150; ratio 0 gives no width, while 400 / 0 is infinite and leaves the height at 300.
    for (const auto& [ratio, width] : {std::pair(1.f, 300), {0.5f, 150}, {0, 0}}) {
        keeper.Fit(ratio);
        RunFrames(1);
        EXPECT_THAT(node->size, IsAt(width, 300));
    }
}

TEST_F(Widgets, AFollowerFindsItsTargetFromTheWorldACanvasOrTheOverlay) {
    const Ref<Node> target = Node::Create("target"), overlay = Node::Create("overlay");
    overlay->Add<Canvas>(true, 0);
    target->position = {2, 3};
    // Without a canvas the offset takes one world unit off (2, 3). Under either canvas the same
    // point lies at (200, 300) in the parent's pixels, and the offset takes off one pixel.
    const std::pair<Ref<Node>, Vec2> cases[] = {{nullptr, {2, 2}}, {canvas, {200, 299}}, {overlay, {200, 299}}};
    for (const auto& [parent, place] : cases) {
        auto& follower = Node::Create("follower", parent)->Add<Follower>();
        follower.target = target;
        follower.offset = {0, -1};
        RunFrames(1);
        EXPECT_THAT(follower.Self()->position, IsAt(place.x, place.y));
    }
}

TEST_F(Widgets, AStrokeFollowsItsComponentAndTakesChangesOnRequest) {
    const Ref<Node> node = Square("drawing");
    node->Add<Image>();
    auto& stroke = node->Add<CommonShaders_1_0::Sprites_Stroke>();
    RunFrames(1);
    const Ref<Outline> outline = node->Get<Outline>();
    stroke._strokeWidth = 20;
    RunFrames(1);
    // Still 2 * 3 from the defaults: the new step has no effect until a refresh is asked for.
    EXPECT_EQ(outline->width, 6);
    stroke._refresh = true;
    RunFrames(1);
    // 20 * 3 = 60 is cut to the margin.
    EXPECT_EQ(outline->width, stroke._margin);
    stroke.SetEnabled(false);
    // No frame is run in between, as OnDisabled acts at once.
    EXPECT_FALSE(outline->Live());
    stroke.DestroyNow();
    RunFrames(1);
    // Destroying the component takes its outline with it, and the reference then tests as empty.
    EXPECT_FALSE(outline);
}

TEST_F(Widgets, AHolderGoesWhenItsParentIsHidden) {
    DestroyOnDisable::Create(canvas);
    RunFrames(1);
    EXPECT_EQ(canvas->ChildCount(), 1);
    // The canvas is hidden only for a moment, yet that must be enough to remove the child.
    canvas->Reshow();
    RunFrames(1);
    EXPECT_EQ(canvas->ChildCount(), 0);
}

TEST(ProjectFolders, AreMadeOnlyOnRequestAndCountFromTheNextCall) {
    const TempFolder project;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(project.Path());
    EXPECT_FALSE(PathUtil::EditorResourcesExists(false));
    // Makes the folder but reports that it was missing; the call after it reports true.
    EXPECT_FALSE(PathUtil::EditorResourcesExists(true));
    EXPECT_TRUE(PathUtil::EditorResourcesExists(false));
    EXPECT_FALSE(PathUtil::EditorStreamingAssetsExists(false));
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_directory(project / "Assets/Resources"));
}

}  // namespace
}  // namespace OrvaneEngine
