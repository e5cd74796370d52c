/*
 * Follows the video of unit 5 from its card to the first game, through pausing, leaving and
 * unusable files. Each test runs once per target, since the player sits on a different node on a
 * TV than elsewhere. AwaitPlaying hides that difference from the tests that need the player.
 */
#include "engine/scene/world.h"
#include "engine/video/video_player.h"
#include "framework/app_config.h"
#include "tests/lesson/lesson_fixture.h"

namespace {

using namespace engine;

/// On a TV the host plays the video, and elsewhere the scene itself.
class Video : public LessonTest, public testing::WithParamInterface<Target_Duan> {
protected:
    // The base has already started the app by now, but no test has opened the video yet.
    Video() { AppConfig::Get().target_duan = GetParam(); }

    // Call it when the video part has loaded: off the TV, the player is a node of that scene.
    Ref<VideoPlayer> AwaitPlaying() {
        const bool on_tv = GetParam() == Target_Duan::OTT;
        const Ref<VideoPlayer> player = app->Node(on_tv ? "Host" : "Canvas/video")->Find<VideoPlayer>();
        EXPECT_TRUE(app->StepUntil([&] { return player->Playing(); }, 20));
        return player;
    }
};

TEST_P(Video, ACardPlaysItBackPausesItAndItsEndLeadsToTheFirstGame) {
    Press("selection/strip/viewport/cards/M5/button");
    ASSERT_TRUE(Reaches("VideoPart"));
    const Ref<VideoPlayer> player = AwaitPlaying();
    app->Step(1);

    Back();
    EXPECT_TRUE(app->Paused());
    const double paused_at = player->Position();
    EXPECT_GT(paused_at, 0);
    app->Step(3);
    EXPECT_EQ(player->Position(), paused_at);

    Back();
    EXPECT_FALSE(app->Paused());
    // No step is needed in between, as the press of Back itself lets the video run on a little.
    EXPECT_GT(player->Position(), paused_at);

    ASSERT_TRUE(Reaches("picture_sums", player->Duration() + 30));
    EXPECT_EQ(app->Location(), (std::vector{kUnit, kGame}));
    EXPECT_TRUE(app->Dialog());
}

TEST_P(Video, StopsWhenTheLessonIsLeft) {
    app->Open(kUnit, kVideo);
    AwaitPlaying();
    Navigator::Menu().BackSelection();
    ASSERT_TRUE(Reaches("RootScene"));
    // Asks for more than silence: a player that was merely paused would still be prepared.
    for (const auto& player : FindAll<VideoPlayer>()) EXPECT_FALSE(player->Prepared());
}

TEST_P(Video, IsSkippedWhenItIsDamagedOrMissing) {
    // Arrives in full but is no video, whereas the second half of the test has no file to fetch.
    Serve(kVideoFile, std::string(50'000, 'x'));
    app->Open(kUnit, kVideo);
    EXPECT_TRUE(Reaches("picture_sums"));

    Withhold(kVideoFile);
    app->Open(kUnit, kVideo);
    EXPECT_TRUE(Reaches("picture_sums"));
    // A skip that came twice would by now have moved on past the game.
    app->Step(5);
    EXPECT_EQ(app->Location(), (std::vector{kUnit, kGame}));
}

INSTANTIATE_TEST_SUITE_P(On, Video, testing::Values(Target_Duan::OTT, Target_Duan::YiDong),
                         [](const auto& kind) { return NameOf(kind.param); });

}  // namespace
