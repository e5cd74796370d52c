// Each request of an evening's lesson in turn meets a server that is gone, slow or talking rubbish.
#include <filesystem>

#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/video/video_player.h"
#include "shell/navigator/navigator.h"
#include "tests/endurance/household.h"
#include "tests/endurance/soak.h"
#include "tests/endurance/unreliable_server.h"

namespace {

using namespace engine;
using Mishap = UnreliableServer::Mishap;

// Spoils one kind of request at a time, lets the app live through a whole evening and compares how
// far it got with what the table expects. These strings are the possible outcomes: Evening returns
// one of them, and each row of kRequests names the one that its failure should lead to. After all
// the mishaps, an evening with a mended server must be whole again, with login and stars intact.
constexpr char kWhole[] = "whole", kQuits[] = "quits", kBackToMenu[] = "back to the menu", kNoVideo[] = "no video";
constexpr char kAssetInfo[] = "/get_asset_info2";

// A request matches when its path ends with `path` and its body contains `body`; an empty body
// matches any request to that path. Several rows share kAssetInfo and are told apart by the file
// named in the body. The 100 times are meant to outlast the app's retries, while ReadStars fails
// only once.
struct Request {
    const char *name, *path, *body;
    /// How the evening goes when the request fails, and what the log then says.
    const char *fallback, *logged;
    int times = 100;
};

constexpr Request kRequests[] = {
    {"Login", "/login", "", kWhole, "going on without a login"},
    {"Account", "/get_account_info", "", kWhole, ""},
    {"ReadStars", "/get_key_data", "", kWhole, "", 1},
    {"SaveStars", "/set_key_data", "", kWhole, ""},
    {"Traces", "/upload2_h", "", kWhole, ""},
    {"CourseInfo", kAssetInfo, "common.ab", kQuits, "cannot download the course"},
    {"Course", "/common.ab", "", kQuits, "cannot download the course"},
    {"UnitInfo", kAssetInfo, "sx05.ab", kBackToMenu, "cannot load VideoPart"},
    {"Unit", "/sx05.ab", "", kBackToMenu, "cannot load VideoPart"},
    {"VideoInfo", kAssetInfo, "M5.mp4", kNoVideo, ""},
    {"Video", "/M5.mp4", "", kNoVideo, "cannot play the video"},
    {"GameInfo", kAssetInfo, "picture_sums", kBackToMenu, "cannot load picture_sums"},
    {"Game", "/picture_sums.scene", "", kBackToMenu, "cannot load picture_sums"},
};

// The test's name is made from this output, so a request's name must be unique and consist of
// letters, digits and underscores.
void PrintTo(const Request& request, std::ostream* out) { *out << request.name; }

class BadServer : public HouseholdTest, public testing::WithParamInterface<Request> {
protected:
    /// Long enough for every retry of a request that is never answered.
    static constexpr double kPatience = 150;

    // The three stars of unit 0 are won while the server is still well. No evening plays that
    // unit, so the test's last check must find them unchanged.
    BadServer() {
        StartInMenu(server.Url());
        SignIn(server.DataFolder());
        app->Open(0, 1);
        WinStars(3);
    }
    // Mending first wakes any reply that is being held back, so that nothing waits on it while the
    // app shuts down. The app belongs to the base class and would otherwise be destroyed after the
    // server, which is a member of this one.
    ~BadServer() override {
        server.Mend();
        app.reset();
    }

    /// Runs until the part is there, or the fail panel has led back to the course menu.
    bool Enters(int part) {
        RootScene::EnterUnit(kUnit, part);
        EXPECT_TRUE(app->StepUntil([] { return !Navigator::IsLoading(); }, kPatience));
        app->Frames(3);
        if (!Shows(kFailPanel)) return true;
        EXPECT_TRUE(app->StepUntil([&] { return app->Scene() == "RootScene" && app->Focus(); }));
        return false;
    }

    /// With nothing cached: the splash, the menu, the start of a video, a game, and stars won. Says how it went.
    std::string Evening(int stars) {
        app.reset();
        std::filesystem::remove_all(tv / "cache");
        SwitchOn(server.Url());
        EXPECT_TRUE(app->StepUntil([&] { return QuitRequested() || app->Scene() == "RootScene"; }, kPatience));
        if (QuitRequested()) return kQuits;
        app->Step(7);  // the login's retries
        if (!Enters(0)) return kBackToMenu;

        const auto watched = [] {
            return std::ranges::any_of(FindAll<VideoPlayer>(), [](auto player) { return player->Position() > 0.1; });
        };
        // Either the video really plays or the app has moved on by itself. The location afterwards
        // tells which.
        EXPECT_TRUE(app->StepUntil([&] { return watched() || app->Location() != std::vector{kUnit, 0}; }, kPatience));
        const bool saw_video = app->Location() == std::vector{kUnit, 0};
        if (!Enters(kGame)) return kBackToMenu;
        WinStars(stars);
        return saw_video ? kWhole : kNoVideo;
    }

    UnreliableServer server;
};

TEST_P(BadServer, LeadsToTheFallbackAndCostsNothing) {
    const Request request = GetParam();
    std::vector mishaps = {Mishap::kHangsUp, Mishap::kRubbish};
    if (soak::IsLong()) {
        mishaps.insert(mishaps.end(), {Mishap::kSlow, Mishap::kOtherJson, Mishap::kFails, Mishap::kSilent});
    }

    // The count goes up each evening because WinStars waits for the stored record to change, and
    // winning the same number again might not change it. It ends at 3 in the short form (two
    // mishaps and the last evening) and at 7 in the long one.
    int stars = 0;
    for (const Mishap mishap : mishaps) {
        SCOPED_TRACE(fmt::format("mishap {}", static_cast<int>(mishap)));
        // A new capture for each evening, so that a message from an earlier mishap cannot pass for
        // this one's.
        const Log::Capture evening_log;
        server.Spoil(mishap, request.path, request.body, request.times);
        EXPECT_EQ(Evening(++stars), mishap == Mishap::kSlow ? kWhole : request.fallback);
        if (mishap != Mishap::kSlow) {
            // The message may come after the evening is over, since some requests are still being
            // retried in the background.
            EXPECT_TRUE(app->StepUntil([&] { return evening_log.Has(request.logged); }, kPatience));
        }
        // A count of zero would mean that the app never sent the request, and the evening would
        // have proved nothing.
        EXPECT_GT(server.Mend(), 0);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
        soak::Tally("evenings with a spoilt request");
    }

    EXPECT_EQ(Evening(++stars), kWhole);
    EXPECT_TRUE(CacheHelper::IsLoggedIn());
    EXPECT_EQ(StoredStars(), (Stars{{"0", 3}, {"4", stars}}));
}

INSTANTIATE_TEST_SUITE_P(Endurance, BadServer, testing::ValuesIn(kRequests), testing::PrintToStringParamName());

}  // namespace
