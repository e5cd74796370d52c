/*
 * Works the developer's launcher pages through keys, as a remote or keyboard would, and checks
 * which scene each choice opens. A test starts the app in a chosen scene with StartIn, then moves
 * with WalkTo and Confirm, which find controls by their name or text. The last tests go below the
 * pages, to the scene loader's handling of an unknown name and to a bundle that has to be
 * downloaded before its scene opens.
 */
#include "engine/scene/scenes.h"
#include "shell/developer/scene_loader.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;
using SceneManage_1_0::SceneLoader;
using testing::ElementsAre;

class Launchers : public MenuTest {
protected:
    void StartIn(const std::string& scene) {
        app.emplace(littlesums::Options{.scene = scene});
        app->Step(0.5);
    }

    /// Walks right until the focused control has that name or text.
    void WalkTo(const std::string& wanted) {
        // Only the right key is used, and the walk starts wherever the last one ended. The limit
        // turns a control that is out of reach into an error instead of an endless loop.
        for (int steps = 0; steps < 300; ++steps, app->Key("right")) {
            const Ref<Node> focus = app->Focus();
            // Throws because a failed ASSERT would leave only this helper, and Confirm would then
            // press whatever had the focus.
            if (!focus || !focus->Find<Button>()) throw Error("the focus is lost on the way to {}", wanted);
            if (focus->name == wanted || focus->GetBelow<Text>().text == wanted) return;
        }
        throw Error("the arrows do not reach {}", wanted);
    }
    void Confirm(const std::string& wanted) {
        WalkTo(wanted);
        app->Key("ok");
        app->Step(0.5);
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> shown;
        // Inactive entries are left out, so the result is what a search leaves showing.
        for (const auto& entry : app->Node("Canvas/page/entries/view/content")->Children()) {
            if (entry->Active()) shown.push_back(entry->GetBelow<Text>().text);
        }
        return shown;
    }
};

TEST_F(Launchers, TheRemoteReachesEverySceneOpensOneAndComesBack) {
    StartIn("SceneLauncher");
    EXPECT_FALSE(app->Dialog());
    EXPECT_TRUE(Shows("小小算术 · 开发者工具"));
    for (const std::string& scene : Scenes::BuiltInNames()) WalkTo(scene);
    EXPECT_TRUE(Shows("Right"));

    Confirm("TestCard");
    EXPECT_EQ(app->Scene(), "TestCard");
    EXPECT_FALSE(app->Dialog()) << "a developer's page is no game, and has no intro";
    EXPECT_FALSE(app->Focus());
    Back();
    Confirm("StarFlight");
    EXPECT_FALSE(app->Dialog());
    Confirm("第2颗");
    int lit = 0;
    for (const auto& star : app->Node("Canvas/bar/stars")->Children()) lit += star->Child(0)->Active();
    EXPECT_EQ(lit, 2) << "its buttons are worked by remote";
    Back();
    EXPECT_EQ(app->Scene(), "SceneLauncher");
    for (const char* page : {"Widgets", "DragWidgets", "TempEventTest", "INIT"}) {
        Confirm(page);
        EXPECT_EQ(app->Scene(), page);
        EXPECT_FALSE(app->Dialog()) << page << " is a developer's page";
        Back();
        EXPECT_EQ(app->Scene(), "SceneLauncher") << page;
    }
    Confirm("JsonTest");
    EXPECT_EQ(app->Scene(), "JsonTest");
}

TEST_F(Launchers, TheDropdownChoosesASceneByItsPath) {
    StartIn("SceneLauncher");
    Confirm("dropdown");
    // Back closes the open list without leaving the page, and the focus has to return to the
    // control that opened it.
    Back();
    EXPECT_EQ(app->Focus()->name, "dropdown");

    Confirm("dropdown");
    Confirm("builtin/scenes/TestCard.scene");
    Confirm("open");
    EXPECT_EQ(app->Scene(), "TestCard");
}

TEST_F(Launchers, TypingSearchesAndWorksNoOtherKey) {
    StartIn("SceneManager2");
    const std::vector<std::string> all = Entries();
    EXPECT_EQ(all.front(), "/小小算术/启动/开场:Logo");
    EXPECT_EQ(all.back(), "/小小算术/首页:RootScene") << "a node's own lessons follow its children's";
    for (const std::string& entry : all) {
        // An entry is a path, a colon and a scene name: from "/小小算术/工具/下载:BundleTest" this takes
        // "BundleTest", which must be a scene that exists.
        EXPECT_THAT(Scenes::BuiltInNames(), testing::Contains(entry.substr(entry.find(':') + 1)));
    }

    Confirm("search");
    // No entry contains "undx". Backspace then leaves "und", which matches the middle of
    // "BundleTest" and nothing else.
    for (const char* letter : {"u", "n", "d", "x"}) app->Key(letter);
    EXPECT_THAT(Entries(), ElementsAre());
    Input::FeedKey(Key::Backspace, true);
    app->Step(0.5);
    ASSERT_THAT(Entries(), ElementsAre("/小小算术/工具/下载:BundleTest"));

    Confirm(Entries().front());
    EXPECT_EQ(app->Scene(), "BundleTest");
}

TEST_F(Launchers, AnUnknownSceneIsReportedAndTheNextRequestGoesThrough) {
    StartIn("TestCard");
    std::vector<bool> outcomes;
    // Subscribed before the first request, so that the failure is counted too.
    SceneLoader::SceneLoaderTrigger().Add(AppOwner(), [&](bool loaded) { outcomes.push_back(loaded); });
    SceneLoader::TryLoad("Nowhere");
    // Requested with no frame in between: the failed request before it must not block this one.
    SceneLoader::TryLoad("SceneLauncher");
    app->Step(1);

    EXPECT_TRUE(log.Has("no scene named :[Nowhere]"));
    EXPECT_THAT(outcomes, ElementsAre(false, true));
    EXPECT_EQ(app->Scene(), "SceneLauncher");
}

TEST_F(Launchers, TheBundleTestDownloadsAGameAndOpensIt) {
    StartIn("BundleTest");
    app->Key("right");
    app->Key("ok");
    // The scene cannot change at once, because the download comes first.
    EXPECT_TRUE(app->StepUntil([&] { return app->Scene() == "picture_sums"; }, 10));
}

}  // namespace
