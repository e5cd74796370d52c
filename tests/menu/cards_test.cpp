/*
 * Walks, drags and opens the strip of unit cards in the menu, and checks the stars shown on them.
 * Cards are numbered from 1, while Units, Location and the stored star records count from 0, so
 * card 7 is unit 6. Each test starts the app itself. A change to the stored stars is followed by
 * loading RootScene again, after which the cards are read.
 */
#include "engine/storage/prefs.h"
#include "services/cache_helper.h"
#include "shell/navigator/navigator.h"
#include "tests/menu/menu_fixture.h"
#include "tests/players/screen.h"

namespace {

using namespace engine;
using namespace testing;

class Cards : public MenuTest {
protected:
    // Unlit stars are not counted: a card without a record gives 0.
    int StarsOn(int number) const {
        return static_cast<int>(std::ranges::count(players::PicturesOn(Card(number)), "star"));
    }
    bool WhollyOnScreen(int number) const {
        const Rect card = ScreenRect(*Card(number));
        return kScreen.Contains(card.min) && kScreen.Contains(card.max);
    }
};

TEST_F(Cards, TheArrowsBringEveryUnitIntoViewWithItsPictureAndName) {
    StartInMenu();
    const auto& units = RootScene::Units();
    for (int number = 1; number <= std::ssize(units); ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(app->Focus(), Card(number));
        EXPECT_TRUE(WhollyOnScreen(number));
        EXPECT_TRUE(Shows(units[number - 1].unitName));
        EXPECT_TRUE(Card(number)->Child("portrait")->Get<Image>().picture);
        // Taking the words also clears them, so each round hears just the one line of its own
        // card.
        EXPECT_THAT(app->TakeSaid(), ElementsAre(HasSubstr(fmt::format("第{}课", number))));
        app->Key("right");
        // Gives the strip time to scroll, as the next round wants the whole card on the screen.
        app->Step(0.5);
    }
    // One press of Right was made on the last card too, and it leads round to the first.
    EXPECT_EQ(app->Focus(), Card(1));
}

TEST_F(Cards, TheArrowsGoAsTheMenuLooks) {
    StartInMenu();
    const std::string login = "selection/menu/account/login", intro = "selection/menu/课程介绍",
                      setting = "selection/menu/设置";
    // Each step starts where the one before ended. Up stays put in the top row, Right goes round
    // it, and the walk ends on the middle entry, from which Down is then tried.
    const std::pair<const char*, std::string> walk[] = {
        {"up", login},      {"up", login},   {"right", intro}, {"up", intro},
        {"right", setting}, {"up", setting}, {"right", login}, {"right", intro},
    };
    for (const auto& [key, path] : walk) {
        app->Key(key);
        EXPECT_EQ(app->Focus(), Page(path)) << key << " to " << path;
    }
    app->Key("down");
    ASSERT_TRUE(app->Focus());
    EXPECT_TRUE(kScreen.Contains(ScreenPosition(*app->Focus()))) << "Down goes to a card that shows";
}

TEST_F(Cards, RoundTheEndsOfTheStripThePointerIsNeverOnNothing) {
    StartInMenu();
    const int last = static_cast<int>(RootScene::Units().size());
    // The order matters: Left goes from card 1 to the last, and Right comes back from there.
    const std::pair<int, int> wraps[] = {{Key::Left, last}, {Key::Right, 1}};
    for (const auto& [key, card] : wraps) {
        // Fed in directly, press and release together, so that the very first frame after the key
        // can be checked, and the nineteen that follow while the strip moves.
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        for (int frame = 0; frame < 20; ++frame) {
            app->Frames(1);
            EXPECT_EQ(app->Focus(), Card(card)) << "frame " << frame;
        }
    }
    app->Key("left");
    app->Key("ok");
    EXPECT_THAT(app->Location(), ElementsAre(last - 1, _)) << "an OK at once opens the card that is focused";
}

TEST_F(Cards, ShowTheStoredStars) {
    const std::pair<std::string, std::vector<int>> records[] = {
        {R"({"0":3,"2":1,"3":7})", {3, 0, 1, 3}}, {"", {0, 0, 0, 0}}, {R"({"0":2,"1)", {0, 0, 0, 0}}};
    StartInMenu();
    for (const auto& [record, stars] : records) {
        Prefs::SetString("key_data:stars", record);
        app->LoadScene("RootScene");
        for (int i = 0; i < std::ssize(stars); ++i) {
            EXPECT_EQ(StarsOn(i + 1), stars[i]) << record;
            EXPECT_EQ(Card(i + 1)->Child("quality/lit")->Active(), stars[i] > 0) << record;
        }
    }
}

TEST_F(Cards, OpenTheirUnitAndHaveTheFocusAfterIt) {
    StartInMenu();
    // From card 1 to card 7, which is index 6 in Location and Units.
    for (int i = 0; i < 6; ++i) app->Key("right");
    app->Step(0.5);
    app->Key("ok");
    ASSERT_THAT(app->Location(), ElementsAre(6, _));
    EXPECT_EQ(Recorded("click_class", RootScene::Units()[6].unitID), 1);

    app->AwaitScene();
    app->LoadScene("RootScene");
    app->Step(1);
    EXPECT_EQ(app->Focus(), Card(7));
    EXPECT_TRUE(WhollyOnScreen(7));
}

TEST_F(Cards, ShowTheStarsOfThisTvWhenTheServerFailsAndStillOpen) {
    StartInMenu();
    Prefs::SetString("key_data:stars", R"({"0":2,"2":1})");
    // Stored before the reload, which then asks the server with it; the wait for the log line
    // below makes sure that the request has failed before the stars are counted.
    CacheHelper::SaveCredential(5, "token", "a session that the server does not know");
    app->LoadScene("RootScene");
    ASSERT_TRUE(app->StepUntil([&] { return log.Has("this device's own value serves"); }, 5));
    app->Step(0.5);
    EXPECT_EQ(StarsOn(1), 2);
    EXPECT_EQ(StarsOn(2), 0);
    EXPECT_EQ(StarsOn(3), 1);
    app->Key("ok");
    EXPECT_THAT(app->Location(), ElementsAre(0, _));
}

TEST_F(Cards, TheMouseDragsTheStripAndClicksAnywhereOnACard) {
    StartInMenu();
    app->Mouse({1800, 500}, "down");
    app->Mouse({300, 500}, "move");
    // The release ends a drag of 1500 pixels and must not count as a click, so no unit may have
    // opened.
    app->Mouse({300, 500}, "up");
    app->Step(1);
    ASSERT_THAT(app->Location(), IsEmpty());
    ASSERT_TRUE(WhollyOnScreen(5));

    // Measured after the drag, since the strip has moved. The point lies on a small picture inside
    // the card, and the click has to reach the card through it.
    const Vec2 star = ScreenPosition(*Card(5)->Child("frame/stars")->Child(0));
    app->Mouse(star, "down");
    app->Mouse(star, "up");
    EXPECT_THAT(app->Location(), ElementsAre(4, _));
}

}  // namespace
