// The server turns the stars of a quiz away with 503, then recovers: they reach it, and their card, all the same.
#include "server/store.h"
#include "tests/endurance/household.h"
#include "tests/endurance/unreliable_server.h"
#include "tests/players/screen.h"

namespace {

using namespace engine;

class RefusedStars : public HouseholdTest {
protected:
    int StarsOnCard(int unit) const {
        return static_cast<int>(std::ranges::count(players::PicturesOn(Card(unit + 1)), "star"));
    }
    std::string StarsOnServer() {
        littlesums::server::Store store(server.DataFolder());
        return store.Value(store.AccountOf("the family", "", std::time(nullptr)), "KAT1", "stars");
    }
    void ShowMenu() {
        app->LoadScene("RootScene");
        app->Step(1);
    }

    UnreliableServer server;
};

TEST_F(RefusedStars, ReachTheServerAndTheCardOnceItRecovers) {
    StartInMenu(server.Url());
    SignIn(server.DataFolder());
    app->Open(0, kGame);
    WinStars(1);
    app->Open(kUnit, kGame);
    server.Spoil(UnreliableServer::kBusy, "/set_key_data", "", 100);
    WinStars(2);
    EXPECT_EQ(server.Mend(), 1);
    EXPECT_EQ(StarsOnServer(), R"({"0":1})");
    ShowMenu();
    EXPECT_EQ(StarsOnCard(kUnit), 2);

    // Meanwhile another TV of the family wins a star in unit 2, and three in unit 1.
    {
        littlesums::server::Store store(server.DataFolder());
        store.SetValue(store.AccountOf("the family", "", std::time(nullptr)), "KAT1", "stars", R"({"0":3,"1":1})");
    }

    SwitchOn(server.Url());
    app->ReachMenu();
    ASSERT_TRUE(app->StepUntil([&] { return StarsOnServer() == R"({"0":3,"1":1,"4":2})"; }, 10));
    ShowMenu();
    EXPECT_EQ(StarsOnCard(0), 3);
    EXPECT_EQ(StarsOnCard(1), 1);
    EXPECT_EQ(StarsOnCard(kUnit), 2);
}

}  // namespace
