// What the phone page says around the turns, in a real browser at phone size that stays open while the TV goes on.
#include <chrono>
#include <iostream>

#include "tests/kit/parent_phones.h"

namespace {

using namespace players;
using namespace parent_phones;

TEST(PhoneTurns, APageLeftOpenSaysWhoseTurnItIsRoundByRoundAndWaitsOutTheGapBetweenGames) {
    Player child("bin_lids", 71);
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());

    // One-player mode: the bins show, asleep.
    json page = phone.Open();
    phone.Until("alone");
    page = phone.Do("named");
    EXPECT_EQ(page["heading"], "选一个垃圾桶，孩子来盖盖子");
    ASSERT_EQ(page["buttons"].size(), 3);
    EXPECT_EQ(page["buttons"][0]["name"], "绿色垃圾桶");
    phone.Shot("alone");
    const std::string bin = PictureOn(child.Find("bin"));
    TapAsleep(phone, 1);
    EXPECT_EQ(PictureOn(child.Find("bin")), bin);

    JoinIn(child.app, phone);
    int quick_rounds = 0;
    for (int round = 0; round < 5; ++round) {
        page = phone.Until("turn");
        EXPECT_EQ(Live(page), 3) << round;
        EXPECT_EQ(Picked(page), 0) << "the last round's choice is still marked, in round " << round;
        if (round == 0) phone.Shot("turn-pictures");
        page = phone.Do(fmt::format("tap {}", round % 3));
        EXPECT_EQ(page["state"], "sent") << round;
        EXPECT_EQ(Picked(page), 1) << round;
        if (round == 0) phone.Shot("sent");
        const auto tapped = std::chrono::steady_clock::now();
        ASSERT_TRUE(child.AwaitTurn());
        const std::string dressed = PictureOn(child.Find("bin"));

        if (round == 1) {
            // A reload in the child's turn.
            phone.Do("reload");
            page = phone.Until("child");
            EXPECT_EQ(Live(page), 0);
            phone.Shot("child");
            TapAsleep(phone, 2);
            EXPECT_EQ(PictureOn(child.Find("bin")), dressed);
            EXPECT_TRUE(child.app.Focus());
        }
        child.Choose(WorkOut("sum")(child));
        if (round == 4) break;
        // The same bins again, within a second and a half when the child is quick.
        ASSERT_TRUE(child.AwaitTurn());
        page = phone.Until("turn");
        quick_rounds += std::chrono::steady_clock::now() - tapped < std::chrono::milliseconds(1500);
    }
    // Within a second and a half of a tap, a page that took new choices for an echo of the tap stayed "sent". How
    // many rounds come that quickly depends on the machine, so it is only told.
    std::cout << quick_rounds << " of 4 rounds came within 1.5 s of the tap\n";

    // The fifth answer ends the game, and the TV says so.
    phone.Do("size 360 640");
    page = phone.Until("over");
    EXPECT_EQ(page["status"], "电视上的这个游戏结束了\n下一个能一起玩的游戏会显示在这里");
    EXPECT_EQ(page["wraps"], 0) << "a line of the status does not fit on the smaller screen";
    EXPECT_FALSE(page["choices"]);
    phone.Shot("over");

    // The TV stops listening, and the unit's next game listens on the same port: the page shows it without a reload.
    ASSERT_TRUE(child.app.StepUntil([&] { return !child.app.Phone(); }, 60));
    ASSERT_TRUE(child.app.StepUntil([&] { return !!child.app.Phone(); }, 60));
    ASSERT_EQ(child.app.Scene(), "basket_shots");
    page = phone.Until("alone");
    EXPECT_EQ(page["title"], "选个数字");
    EXPECT_EQ(page["buttons"].size(), 10);
    EXPECT_EQ(Live(page), 0);

    // A game of the other page: its state shows without a reload too, and one tap joins it.
    ASSERT_NO_FATAL_FAILURE(OpenNext(child.app, "stage_cards"));
    for (int poll = 0; poll < 100 && page["title"] != "一起玩"; ++poll) page = phone.Do("wait 100");
    EXPECT_EQ(page["state"], "alone");
    EXPECT_EQ(page["buttons"].size(), 5) << page.dump();
    EXPECT_EQ(Live(page), 0);
    JoinIn(child.app, phone);
    page = phone.Until("turn");
    EXPECT_EQ(page["buttons"].size(), 5);
}

Ref<Node> InTheSpotlight(Player& child) {
    for (const auto& slot : child.Find("slots")->Children()) {
        if (Visible(slot->Child("spotlight"))) return slot;
    }
    throw engine::Error("no slot is lit");
}

TEST(PhoneTurns, TheStageCardsTakeATapWhileTheChildAnswersButNotWhileTheTVShowsTheAnswer) {
    Player child("stage_cards", 72);
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());
    phone.Open();
    JoinIn(child.app, phone);
    ASSERT_TRUE(child.AwaitTurn());
    json page = phone.Until("turn");
    ASSERT_EQ(Live(page), 5);

    // The parent moves the spotlight; the child answers that card.
    page = phone.Do("tap 3");
    EXPECT_EQ(page["state"], "sent");
    ASSERT_TRUE(child.AwaitTurn());
    const Ref<Node> lit = InTheSpotlight(child);
    EXPECT_EQ(lit, child.Find("slots")->Child(3));
    const std::vector<int> terms = NumbersIn(TextOn(lit));
    child.Choose(child.OptionShowing(fmt::format("{}+{}={}", terms.at(0), terms.at(1), terms[0] + terms[1])));

    // A reload while the TV shows the right answer, which it does for a second and a half: the app goes slower.
    phone.pace_ms = 80;
    phone.Do("reload");
    page = phone.Until("child");
    EXPECT_EQ(Live(page), 0);
    TapAsleep(phone, 1);
    phone.pace_ms = 20;
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(child.app.Stars(), 1);
    EXPECT_EQ(InTheSpotlight(child), child.Find("slots")->Child(0)) << "a tap on a sleeping card moved the spotlight";
    page = phone.Until("turn");
    EXPECT_EQ(page["buttons"].size(), 4);

    // The child leaves play-together while the page still offers the cards: a tap then is never "sent".
    WalkAndPress(child.app, "MenuCanvas/playmode/single");
    WalkAndPress(child.app, "MenuCanvas/playmode/quitDoubleModePanel/quitDoubleModeOK");
    page = phone.Do("tap 1");
    EXPECT_NE(page["state"], "sent");
    if (page["state"] == "refused") {
        EXPECT_EQ(page["status"], "电视没用这一下\n孩子在电视上自己玩");
        phone.Shot("refused");
    }
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_TRUE(Shows(child.app, "double"));
    EXPECT_EQ(InTheSpotlight(child), child.Find("slots")->Child(0));
    phone.Until("alone");

    // The child leaves the game half-way. The TV never said that the game had ended, so the page says no more than
    // that it cannot reach the TV now.
    child.app.Open(child.app.Location().at(0), 0);
    ASSERT_FALSE(child.app.Phone());
    EXPECT_EQ(phone.Until("offline")["status"], "现在连不上电视，正在重连…\n请让手机和电视连同一个 Wi-Fi");
}

TEST(PhoneTurns, APicturePageSaysWhatTheParentChoosesAndNamesEachPicture) {
    Player child("bouquet");
    Browser phone(child.app);
    ASSERT_TRUE(child.AwaitTurn());
    child.Press("playmode/double");
    phone.Open();
    phone.Until("turn");
    const json page = phone.Do("named");
    EXPECT_EQ(page["heading"], "选一束花，孩子来买给妈妈");
    std::vector<std::string> names;
    for (const json& button : page["buttons"]) names.push_back(button["name"]);
    EXPECT_THAT(names, ElementsAre("圆瓶四色花", "条纹瓶郁金香", "点点瓶紫罗兰", "圆瓶向日葵"));
    for (const json& button : page["buttons"]) EXPECT_GE(button["box"][1], 150);
    EXPECT_FALSE(page["sideways"]);
    phone.Shot("bouquets");
}

TEST(PhoneTurns, EveryPicturePageHasItsHeadingAndItsNames) {
    for (const char* scene : {"bin_lids", "toy_cars", "claw_machine", "find_the_house", "clown_boxes", "city_route",
                              "block_pictures", "measure_length"}) {
        Player child(scene);
        Browser phone(child.app);
        ASSERT_TRUE(child.AwaitTurn());
        child.Press("playmode/double");
        phone.Open();
        phone.Until("turn");
        const json page = phone.Do("named");
        EXPECT_NE(page["heading"], "") << scene;
        EXPECT_THAT(page["buttons"], Each(testing::ResultOf([](const json& b) { return b["name"]; }, Not(""))))
            << scene;
        EXPECT_FALSE(page["sideways"]) << scene;
        phone.Shot(scene);
    }
}

}  // namespace
