// The rules of playing together that hold for every game, on one game of each kind.
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "kit/facade/orv_global2.h"
#include "services/communication_app_to_android.h"
#include "tests/players/scripts.h"

namespace {

using namespace players;

bool Shows(Player& child, const std::string& name) { return child.app.Node("MenuCanvas/playmode/" + name)->Showing(); }

// This only opens the pairing; the phone's first Load or Tap completes it. A failed assertion in
// here ends this function but not the test that called it.
void Invite(Player& child) {
    ASSERT_TRUE(child.AwaitTurn());
    child.Press("playmode/double");
}

TEST(PlayingTogether, TheTVAsksForTheQuestionWhereItCoversNothingOfTheGame) {
    for (const char* game : {"basket_shots", "monkey_bananas", "measure_length"}) {
        Player child(game);
        ASSERT_TRUE(child.AwaitTurn());
        ASSERT_NO_FATAL_FAILURE(Pair(child));
        ASSERT_TRUE(Shows(child, "waitq")) << game;
        const engine::Rect hint = ScreenRect(*child.app.Node("MenuCanvas/playmode/waitq"));
        for (const Ref<Node>& node : child.app.Node("Canvas")->Subtree()) {
            const engine::Rect area = ScreenRect(*node);
            // A node that fills the screen would overlap the hint wherever it stood, so
            // backgrounds are left out, as are nodes that are hidden or carry neither picture nor
            // text.
            if (!Visible(node) || area == engine::kScreen || (PicturesOn(node).empty() && TextOn(node).empty()))
                continue;
            EXPECT_TRUE(hint.Intersection(area).Empty()) << game << ": the hint covers " << node->Path();
        }
    }
}

TEST(PlayingTogether, ATapFromAPageStillOpenPairsButSetsNoQuestion) {
    Player child("truck_subtraction");
    Invite(child);
    // No Load comes first, so this tap is the first the TV hears of the phone. It closes the
    // pairing panel, yet the parent is still asked for a question: the 7 was not used.
    child.phone.Tap("7");
    EXPECT_FALSE(Shows(child, "QRCodePanel"));
    EXPECT_TRUE(Shows(child, "parentPanel"));
}

TEST(PlayingTogether, AReloadInTheChildsTurnOffersTheChoicesAgainAndTheGameGoesOn) {
    for (const char* game : {"truck_subtraction", "monkey_bananas", "picture_to_car"}) {
        Player child(game);
        Invite(child);
        child.phone.Load();
        child.phone.Tap(child.phone.Ops().at(1));
        ASSERT_TRUE(child.AwaitTurn());
        const Ref<Node> focus = child.app.Focus();
        // The focus and all texts are kept from before the reload. The second tap picks another
        // choice than the first, so a game that took it would be likely to differ from this
        // picture.
        const std::vector<std::string> screen = child.app.Texts();

        child.phone.Load();
        ASSERT_FALSE(child.phone.Ops().empty()) << game;
        child.phone.Tap(child.phone.Ops().at(2));
        child.app.Step(1);
        EXPECT_EQ(child.app.Focus(), focus) << game;
        EXPECT_EQ(child.app.Texts(), screen) << game;
    }
}

TEST(PlayingTogether, ATapWaitsWhileTheLeaveConfirmationShows) {
    Player child("truck_subtraction");
    Invite(child);
    child.phone.Load();
    // This press only brings up the confirmation; leaving takes the OK button as well.
    child.Press("playmode/single");
    child.phone.Tap("7");
    // A reload while the tap is held back must not lose it: the 7 still arrives after the child
    // says no.
    child.phone.Load();
    child.app.Step(5);
    EXPECT_EQ(TextOn(child.Find("sum")), "");
    // The turn already reads "child" while nothing has been taken: the waiting tap counts as the
    // parent's move before the game has used it.
    EXPECT_THAT(child.phone.Request("state").body, testing::HasSubstr(R"("turn":"child","paused":false,"taken":0)"));

    child.Press("playmode/quitDoubleModePanel/quitDoubleModeNO");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(ValueOf(TextOn(child.Find("sum"))), 7);
    EXPECT_THAT(child.phone.Request("state").body, testing::HasSubstr(R"("taken":1)"));
}

TEST(PlayingTogether, ATapThatHearsItsFateWhileTheLeaveConfirmationShowsIsNotTakenLater) {
    // A page told that its tap was not used must not see it taken once the child stays.
    for (const char* game : {"truck_subtraction", "monkey_bananas", "bouquet"}) {
        Player child(game);
        Invite(child);
        child.phone.Load();
        ASSERT_TRUE(child.AwaitTurn()) << game;
        const std::string op = child.phone.Ops().at(1), state = child.phone.Request("state").body;
        // The 8 is the length of the key with its quotes and colon, so the text now starts at the
        // number. The push below cuts it at the next comma: "3,..." becomes "3".
        const std::string round = state.substr(state.find(R"("round":)") + 8);
        child.Press("playmode/single");
        // Unlike the tap in the test above, this push names its round and an id, and its reply
        // tells its fate at once. It must therefore be dropped, not held: after the child stays,
        // the turn is still the parent's and the taken count 0.
        const auto fate =
            child.phone.Request("push?op=" + op + "&round=" + round.substr(0, round.find(',')) + "&id=p1");
        EXPECT_THAT(fate.body, testing::HasSubstr(R"("fate":"turn")")) << game;

        child.Press("playmode/quitDoubleModePanel/quitDoubleModeNO");
        child.app.Step(5);
        EXPECT_THAT(child.phone.Request("state").body,
                    testing::HasSubstr(R"("turn":"parent","paused":false,"taken":0)"))
            << game;
    }
}

TEST(PlayingTogether, APlainPushWaitsBehindThePausePanelAndIsPassedOnWhenTheGameGoesOn) {
    for (const char* game : {"truck_subtraction", "monkey_bananas", "bouquet"}) {
        Player child(game);
        Invite(child);
        child.phone.Load();
        ASSERT_TRUE(child.AwaitTurn()) << game;
        const std::string op = child.phone.Ops().at(1);
        // The same key opens the pause panel here and closes it further down. In between, the tap
        // must neither end the pause nor be counted as taken.
        child.app.Key("back");
        ASSERT_TRUE(child.app.Paused()) << game;
        child.phone.Tap(op);
        child.app.Step(5);
        EXPECT_TRUE(child.app.Paused()) << game;
        EXPECT_THAT(child.phone.Request("state").body, testing::HasSubstr(R"("turn":"parent","paused":true,"taken":0)"))
            << game;

        child.app.Key("back");
        child.app.Step(5);
        EXPECT_THAT(child.phone.Request("state").body, testing::HasSubstr(R"("paused":false,"taken":1)")) << game;
    }
}

TEST(PlayingTogether, TheStopwatchRunsFromPairingToLeaving) {
    Player child("truck_subtraction");
    Invite(child);
    child.phone.Load();
    child.app.Step(10);
    child.Press("playmode/single");
    child.Press("playmode/quitDoubleModePanel/quitDoubleModeOK");
    child.app.Step(10);
    // The 10 after leaving must not count: a stopwatch that ran on would read about 20.
    EXPECT_NEAR(CommunicationAppToAndroid::State().du_time, 10, 1);
}

TEST(PlayingTogether, TheHostHearsOfInvitingPairingAndLeavingUnlessTheFacadeDrives) {
    using testing::ContainsRegex;
    const auto host_events = [](const char* game) {
        Player child(game);
        // The capture starts once the game is up and before the invitation, so the lines cover
        // inviting, pairing and leaving.
        const engine::Log::Capture log;
        Invite(child);
        child.phone.Load();
        // A fatal assertion returns without a value, which a lambda that returns the lines does
        // not allow, so this one only records the failure.
        EXPECT_TRUE(child.AwaitTurn());
        child.Press("playmode/single");
        child.Press("playmode/quitDoubleModePanel/quitDoubleModeOK");
        std::vector<std::string> lines = log.Lines();
        std::erase_if(lines, [](const std::string& line) { return line.find("host: ") == line.npos; });
        return lines;
    };
    // "exit_play_together" contains "play_together" too; asking for a character other than an
    // underscore in front keeps the leaving line from passing as a pairing.
    const auto paired = ContainsRegex(R"([^_]play_together.*"class":.*"timer":)");
    const auto left = ContainsRegex(R"(exit_play_together.*"timer":.*"du_time":)");
    EXPECT_THAT(host_events("monkey_bananas"),
                ElementsAre(ContainsRegex(R"([^_]play_together.*"frompage":.*"timer":)"), paired, left));
    EXPECT_THAT(host_events("truck_subtraction"),
                ElementsAre(ContainsRegex(R"([^_]play_together.*\{"userid":)"), paired, left));
    // An empty list is the expected result here: this game sends the host none of the three
    // events.
    EXPECT_THAT(host_events("bouquet"), ElementsAre());
}

TEST(DeveloperKeys, ShowTheHelpAndTheAnswerWithoutHoldingTheGameUp) {
    Player child("truck_subtraction");
    for (int question = 0; question < 5; ++question) {
        ASSERT_TRUE(child.AwaitTurn());
        child.Choose(WorkOut("sum")(child));
        // The key comes right after the answer, Y in the first round and T in the other four. That
        // the next AwaitTurn succeeds shows that the panel did not stop the game.
        child.app.Key(question == 0 ? "y" : "t");
        EXPECT_TRUE(child.app.Node(question == 0 ? "MenuCanvas/error" : "MenuCanvas/answer")->Showing());
    }
    EXPECT_FALSE(child.AwaitTurn()) << "the last T overlaps the game's own answer panel";
}

TEST(Facade, NeverLeavesAGameWaiting) {
    Player child("split_toys");
    int calls = 0;
    // A game may wait for this callback before it goes on, so it has to run even when the command
    // fails.
    const engine::Callback<> count{engine::AppOwner(), [&] { ++calls; }};
    kit::OrvGlobal2::OrvDo("unknown", {}, count);
    EXPECT_THAT(engine::TakeFaults(), ElementsAre());
    kit::OrvGlobal2::OrvDo("speak", std::string("not a clip"), count);
    // An unknown command passes without a fault, while a known one with a bad argument reports
    // exactly one. Both still call back, which makes two calls.
    EXPECT_EQ(engine::TakeFaults().size(), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(kit::OrvGlobal2::OrvGet("unknown").has_value());
}

}  // namespace
