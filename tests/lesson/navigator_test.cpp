/*
 * Jumps between the parts of a lesson while the server's files are whole, changed, cut short or
 * gone, and checks where the app ends up. The failure tests spoil the game's file first and then
 * share one check, which opens the game itself. The last test starts its own driver directly in a
 * scene, without the fixture.
 */
#include "engine/assets/archive.h"
#include "engine/storage/prefs.h"
#include "framework/tools/resources.h"
#include "shell/navigator/assets.h"
#include "tests/lesson/lesson_fixture.h"

namespace {

using namespace engine;

class Jumps : public LessonTest {
protected:
    // Spoil the game's file before calling this. Counted from the return of Open, the panel is
    // still up after 4.5 seconds and gone after 6.
    void ExpectFailPanelThenMenu() {
        app->Open(kUnit, kGame);
        EXPECT_TRUE(Shows("下载失败了"));
        EXPECT_FALSE(app->Loading());
        EXPECT_EQ(Focus(), "");
        app->Step(4.5);
        EXPECT_TRUE(Shows("下载失败了"));

        app->Step(1.5);
        EXPECT_FALSE(Shows("下载失败了"));
        EXPECT_EQ(app->Scene(), "RootScene");
        EXPECT_THAT(app->Location(), testing::IsEmpty());
        EXPECT_EQ(app->Focus(), Card(kUnit + 1));
    }
};

TEST_F(Jumps, ALaterOneReplacesAnEarlierAtAnyMomentOfItsLoading) {
    // Each round lets the first part load for one frame more before the second jump cuts in,
    // starting with none.
    for (int frames = 0; frames < 12; ++frames) {
        // Otherwise later rounds would find the bundle that an earlier one had cached. Removing a
        // path that does not exist is no error.
        std::filesystem::remove_all(Paths::Cache() + "/" + kUnitFile);
        RootScene::EnterUnit(kUnit, kVideo);
        app->Frames(frames);
        if (!Navigator::IsLoading()) break;
        // The counts run on over the rounds, so each round compares with its own start: the
        // replaced video adds nothing, the game exactly one.
        const int videos = Recorded("clasee_enter", "M_5_1"), games = Recorded("clasee_enter", "M_5_2");

        Navigator::JumpTo({kUnit, kGame});
        ASSERT_TRUE(Reaches("picture_sums")) << frames;
        app->Step(1);
        EXPECT_EQ(app->Scene(), "picture_sums") << frames;
        EXPECT_THAT(app->TakeSaid(), testing::Contains(testing::HasSubstr(Navigator::GetCurrentGameParam()->title)))
            << "the unit's bundle has to come all the same";
        EXPECT_EQ(Recorded("clasee_enter", "M_5_1"), videos);
        EXPECT_EQ(Recorded("clasee_enter", "M_5_2"), games + 1);
    }
}

TEST_F(Jumps, AUnitThatTheServerHasUpdatedIsReadAnew) {
    for (const std::string edition : {"the first", "a later and longer one"}) {
        Serve(kUnitFile, MakeArchive({{"edition.txt", edition}}));
        app->Open(kUnit, kVideo);
        const auto note = OrvaneEngine::Tools::LoadResourceByPath<TextAsset>("sx05/edition.txt");
        EXPECT_EQ(note ? note->text : "", edition);
    }
}

TEST_F(Jumps, AMissingFileShowsTheFailPanel) {
    Withhold(kGameFile);
    ExpectFailPanelThenMenu();
}

TEST_F(Jumps, ADamagedSceneShowsTheFailPanel) {
    // Spoils the scene only while the file is longer than 20,000 bytes.
    Serve(kGameFile, ReadFile(served / kGameFile).substr(0, 20'000));
    ExpectFailPanelThenMenu();
}

TEST_F(Jumps, AFileThatHoldsAnotherSceneShowsTheFailPanel) {
    Serve(kGameFile, ReadFile(Paths::Builtin() + "/scenes/TestCard.scene"));
    ExpectFailPanelThenMenu();
}

TEST_F(Jumps, ProgressOnlyRisesAndTheLastPartLeadsToTheMenu) {
    app->Open(kUnit, kGame);
    EXPECT_EQ(Navigator::Param(), "M5");
    app->Open(kUnit, kVideo);
    // The value is the highest part index reached: the game set 1, and going back to part 0 does
    // not lower it.
    EXPECT_EQ(Prefs::GetInt("progress_4"), 1);

    Navigator::JumpTo({kUnit, static_cast<int>(app->Course()[kUnit].size()) - 1});
    // Follows the jump at once, without waiting for the last part to load.
    Navigator::Next();
    app->AwaitScene();
    EXPECT_EQ(app->Scene(), "RootScene");
    EXPECT_EQ(Navigator::GetCurrentGameParam(), nullptr);
    EXPECT_EQ(Prefs::GetInt("progress_4"), 4);
}

TEST(AssetProviders, APartOpenedDirectlyGetsStandInsUntilAnAssetManagerStarts) {
    drive::Driver app({.scene = "stone_door"});
    EXPECT_TRUE(Navigator::RegisterAsset<Picture>("anything"));
    EXPECT_TRUE(Navigator::RegisterAsset<Clip>("anything"));

    RootScene::AssetManager::Instance();
    app.Frames(1);
    EXPECT_FALSE(Navigator::RegisterAsset<Picture>("anything"));
}

}  // namespace
