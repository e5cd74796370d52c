// The framework's developer scenes, worked with the mouse and the keyboard.
#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine/base/device.h"
#include "engine/engine.h"
#include "engine/net/addresses.h"
#include "engine/storage/paths.h"
#include "engine/ui/input_field.h"
#include "framework/orv_global.h"
#include "framework/tools/children.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::IsSupersetOf;

// Opens the framework's developer scenes in a driven app and works them as a user would, through
// mouse events and typed text. Tests look widgets up by name under the Canvas, act on their places
// on the screen and then read the nodes, the visible texts or the stored file. Open must come
// before any lookup, and its short wait lets the scene settle.
class FrameworkScenes : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the app is still there when its faults
    // are collected, after every test.
    ~FrameworkScenes() override { EXPECT_THAT(TakeFaults(), testing::IsEmpty()); }

    void Open(const std::string& scene) {
        app.LoadScene(scene);
        app.Step(0.7);
        // A developer's page, not a game: no intro stands in front of it.
        EXPECT_FALSE(app.Dialog()) << scene;
    }
    Ref<Node> Named(const std::string& name) { return OrvaneEngine::Tools::FindObject(app.Node("Canvas"), name); }
    Vec2 PlaceOf(const std::string& name) { return ScreenPosition(*Named(name)); }

    // The button is held at the target for the given time before it is let go. A click is the same
    // drag with both ends in one place.
    void Drag(Vec2 from, Vec2 to, double held_seconds = 0) {
        app.Mouse(from, "move"), app.Mouse(from, "down"), app.Mouse(to, "move");
        app.Step(held_seconds);
        app.Mouse(to, "up");
    }
    void Click(Ref<Node> node) { Drag(ScreenPosition(*node), ScreenPosition(*node)); }
    void Click(const std::string& name) { Click(Named(name)); }
    void Type(const std::string& field, const std::string& text) {
        Click(field);
        Input::FeedText(text);
        // Gives the field frames in which to take up the text.
        app.Frames(2);
    }

    drive::Driver app{{.scene = "TestCard"}};
};

TEST_F(FrameworkScenes, WidgetsAnswerClicks) {
    Open("Widgets");
    // Choosing the third and then the second must leave just the second marked, so a new choice
    // clears the last.
    Click(Named("choices")->Child(2)), Click(Named("choices")->Child(1));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Named("choices")->Child(i)->Child("chosen")->Active(), i == 1);

    Click("wide");
    EXPECT_EQ(Named("shape")->size, Vec2(280, 140));

    app.Mouse(PlaceOf("shrinking"), "down");
    EXPECT_EQ(Named("shrinking")->scale, Vec2(0.8f));
    app.Mouse(PlaceOf("shrinking"), "up");
    EXPECT_EQ(Named("shrinking")->scale, Vec2(1));

    const PicturePtr plain = Named("lamp")->Get<Image>().picture;
    Click("lit");
    EXPECT_NE(Named("lamp")->Get<Image>().picture, plain);

    Click("easy");
    EXPECT_TRUE(Named("one")->Showing() && !Named("three")->Showing());
    EXPECT_FALSE(Named("egg")->Get<Image>().Enabled());
    Click("one");
    EXPECT_TRUE(Named("egg")->Get<Image>().Enabled());

    // A click disables the button for a while: it is still off right after the click and on again
    // 1.1 seconds later.
    Click("again");
    EXPECT_THAT(app.Texts(), Contains("跳起来"));
    EXPECT_FALSE(Named("again")->Get<Button>().interactable);
    app.Step(1.1);
    EXPECT_TRUE(Named("again")->Get<Button>().interactable);

    // The bee has to move by the same 60 as the dragged flower.
    const Vec2 bee = PlaceOf("bee");
    Drag(PlaceOf("flower"), PlaceOf("flower") + Vec2(60, 0));
    EXPECT_NEAR(PlaceOf("bee").x, bee.x + 60, 0.1);
}

TEST_F(FrameworkScenes, ThingsAreDraggedSnappedGuidedAndThrown) {
    Open("DragWidgets");
    const Vec2 start = PlaceOf("apple"), basket = PlaceOf("basket");
    // Let go 150 short of the basket, the apple returns to its start; 60 short, it snaps into the
    // basket. The order matters: the second drag begins at the start, where only a miss leaves the
    // apple.
    for (const auto& [miss, end] : {std::pair(150, start), {60, basket}}) {
        Drag(start, basket - Vec2(miss, 0));
        app.Step(0.2);
        EXPECT_LT(glm::distance(PlaceOf("apple"), end), 0.1) << miss;
    }

    Drag(PlaceOf("car"), PlaceOf("garage"));
    EXPECT_TRUE(Named("parked")->Showing());
    // The car's place is looked up anew, since the first drag has moved it. Dropping it 400 away
    // must undo the parking.
    Drag(PlaceOf("car"), PlaceOf("garage") - Vec2(400, 0));
    EXPECT_FALSE(Named("parked")->Showing());

    Drag(PlaceOf("beetle"), PlaceOf("road") + Vec2(30, 35));
    EXPECT_THAT(app.Texts(), Contains("50%"));

    // The ball needs time to come to rest before its resting place is measured.
    app.Step(2);
    const Vec2 rest = PlaceOf("ball");
    // Held for a second, the ball gets near the pointer, within 15. Let go, it must come back to
    // rest.
    Drag(rest, rest + Vec2(0, 120), 1);
    EXPECT_NEAR(PlaceOf("ball").y, rest.y + 120, 15);
    app.Step(2);
    EXPECT_NEAR(PlaceOf("ball").y, rest.y, 2);
}

TEST_F(FrameworkScenes, TheSetUpIsKeptAndLeadsToAScreenWhoseMessagesComeBack) {
    const std::string file = Paths::Cache() + "/init.json", own = OwnAddresses().front();
    Open("INIT");
    // The explicit string gives both elements the same type, which the braced list needs.
    EXPECT_THAT(app.Texts(), IsSupersetOf({own, std::string("6745")}));
    // The third entry is role 2, as the file shows below. It swaps the own address for a field
    // that takes the host's.
    Click("choice"), Click(Named("list")->Child(2));
    EXPECT_TRUE(Named("host")->Showing() && !Named("own")->Showing());

    Type("number", "x"), Click("ok");
    app.Step(0.5);
    // The letter is no port number, so OK must store nothing. Reading a file that does not exist
    // throws.
    EXPECT_THROW(ReadFile(file), Error);
    // Sets the whole text, replacing whatever the rejected attempt has left in the field.
    Named("number")->Get<InputField>().text = "80";
    Click("ok");
    ASSERT_TRUE(app.StepUntil([&] { return app.Scene() == "TempEventTest"; }));
    // The host's address was never typed: the field already offered the device's own.
    EXPECT_EQ(ReadFile(file), R"({"role":2,"host_ip":")" + own + R"(","host_port":80})");
    EXPECT_EQ(OrvaneEngine::OrvGlobal::getInstance<OrvaneEngine::InitParams>()->role, 2);

    Type("message", "你好"), Click("send");
    EXPECT_THAT(app.Texts(), Contains("收到的消息：\n" + Device().name + ":你好"));
    EXPECT_EQ(Named("message")->Get<InputField>().text, "");

    // Opened again, the scene shows the stored role and port in place of the defaults.
    Open("INIT");
    EXPECT_THAT(app.Texts(), IsSupersetOf({"平板", "80"}));
}

TEST_F(FrameworkScenes, AnUnreadableSetUpGivesTheDefaults) {
    // The first text is cut off and does not parse. The second is valid JSON with a role of 9, and
    // its port of 1 must not be taken over either: both cases show the default 6745.
    for (const char* stored : {R"({"role":1,)", R"({"role":9,"host_port":1})"}) {
        WriteFile(Paths::Cache() + "/init.json", stored);
        // Captured anew for each text, so that each has to cause the message itself.
        const Log::Capture log;
        Open("INIT");
        EXPECT_THAT(app.Texts(), IsSupersetOf({"主机", "6745"}));
        EXPECT_TRUE(log.Has("init.json cannot be read"));
    }
}

}  // namespace
