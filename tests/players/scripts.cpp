/*
 * Plays a whole game through its interface, once by remote and once with a phone joined in, and
 * checks what shows after the moves. Game supplies what differs between games, and Player carries
 * the app and the phone that the helpers act on. A failed ASSERT ends just the helper it stands
 * in, so the scripts wrap a helper in ASSERT_NO_FATAL_FAILURE where its failure must end them too.
 * Wrong tries and pairing expect no stars, so they come before PlayToTheEnd.
 */
#include "tests/players/scripts.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace players {
namespace {

constexpr int kQuestions = 5, kMostTurns = 200;

bool Shows(Player& child, const std::string& overlay_path) {
    return child.app.Node("MenuCanvas/" + overlay_path)->Showing();
}

/// While the TV waits for the phone, the leave button is all that the remote can reach.
bool ParentsTurn(Player& child) {
    const Ref<Node> leave = child.app.Node("MenuCanvas/playmode/single");
    if (child.app.Focus() != leave) return false;
    // The question is settled by trying: if the key reaches another control, the answer is false
    // and the focus stays where it went.
    child.app.Key("right");
    return child.app.Focus() == leave;
}

void Miss(Player& child, const Game& game) {
    if (game.miss) return game.miss(child);
    const Ref<Node> right = game.right(child);
    child.Choose(child.Option([&](Ref<Node> option) { return option != right; }, false));
}

void MissEightTimes(Player& child, const Game& game) {
    for (int tries = 1; tries <= 8; ++tries) {
        // Read before the miss, so that the difference below counts this try's help alone.
        const int helps = child.Helps();
        Miss(child, game);
        if (tries == 1) child.Shot("2-wrong");
        if (tries == 4 && game.help != Help::Never) {
            // Focus or the end of the game also ends the wait, for a game that does not show this
            // overlay.
            child.app.StepUntil([&] { return Shows(child, "error") || child.app.Focus() || child.Ended(); });
            if (Shows(child, "error")) child.app.Step(0.5), child.Shot("2-help");
        }
        ASSERT_TRUE(child.AwaitTurn()) << "a wrong answer ended the game";
        // Over the eight tries, FromFourthOn is due at 4, 5, 6, 7 and 8, EveryFourth at 4 and 8.
        // Compared with a count, true is 1, so a help given twice for one try fails as well.
        const bool due =
            game.help == Help::FromFourthOn ? tries >= 4 : game.help == Help::EveryFourth && tries % 4 == 0;
        ASSERT_EQ(child.Helps() - helps, due) << "the help, after wrong try " << tries;
        ASSERT_EQ(child.app.Stars(), 0) << "a wrong answer lit a star";
    }
}

/// The overlay's strip at the top belongs to the star bar and its buttons: nothing that the child reads or presses may
/// lie under them.
void ExpectTheStripClear(Player& child) {
    for (const char* control : {"progressbar", "replay", "playmode/double", "playmode/single"}) {
        const Ref<Node> above = child.app.Node(std::string("MenuCanvas/") + control);
        // A control that is hidden now takes up no room, so nothing can lie under it.
        if (!above->Showing()) continue;
        const engine::Rect strip = engine::ScreenRect(*above);
        for (const Ref<Node>& node : child.app.Node("Canvas")->Subtree()) {
            const auto text = node->Find<engine::Text>();
            // A button counts even without a text, and a text counts even if it cannot be pressed.
            const bool read = text && text->Live() && !text->text.empty(), pressed = !!node->Find<engine::Button>();
            if (!Visible(node) || !(read || pressed)) continue;
            EXPECT_TRUE(strip.Intersection(engine::ScreenRect(*node)).Empty())
                << node->Path() << " lies under " << control;
        }
    }
}

void AskAgain(Player& child) {
    // Counted before the press, so that what was said earlier cannot pass for the repeat.
    const size_t lines = child.Heard().size();
    child.Press("replay");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_GT(child.Heard().size(), lines) << "ask-again said nothing";
}

void TapOnPhone(Player& child, const Game& game, int turn) {
    // The page is loaded afresh before the tap, so each parent's turn also tests that a reload
    // brings the choices back.
    child.phone.Load();
    const std::vector<std::string> ops = child.phone.Ops();
    ASSERT_FALSE(ops.empty()) << "a reload left the phone blank";
    // Steps through the choices by threes and wraps round: with four ops, turn 2 taps ops[2], as 6
    // % 4 is 2. The turn number counts the child's turns too. The check above keeps the divisor
    // from being zero.
    const std::string op = game.tap ? game.tap(child) : ops[turn * 3 % ops.size()];
    child.phone.Tap(op);
    if (game.after_tap && child.AwaitTurn()) game.after_tap(child, op);
}

// Loops until AwaitTurn says that no turn is left. A turn belongs either to the parent, who taps
// on the phone, or to the child, who picks what Game::right returns at that moment.
void PlayToTheEnd(Player& child, const Game& game, const std::string& shot) {
    const std::vector<int> start = child.app.Location();
    const int helps = child.Helps();
    int stars = 0;
    bool answered = false, shot_taken = false;
    for (int turn = 0; child.AwaitTurn(); ++turn) {
        ASSERT_LT(turn, kMostTurns) << "right answers do not end the game";
        if (ParentsTurn(child)) {
            ASSERT_NO_FATAL_FAILURE(TapOnPhone(child, game, turn));
            continue;
        }
        // The count may stand still, since one question can take several picks, but it may not
        // drop or jump by two.
        ASSERT_THAT(child.app.Stars(), AnyOf(stars, stars + 1));
        stars = child.app.Stars();
        // Two stars can last for several turns; the exchange lets the first of them take the
        // picture.
        if (stars == 2 && !std::exchange(shot_taken, true)) child.Shot(shot);
        child.Choose(game.right(child));
        if (stars == 0 && shot == "4-later")
            child.app.StepUntil([&] { return !!child.app.Focus(); }, 1.2), child.Shot("3-right");
        child.app.StepUntil([&] { return child.app.Focus() || child.Ended() || Shows(child, "answer"); });
        if (Shows(child, "answer") && !std::exchange(answered, true)) child.app.Step(1), child.Shot("5-answer");
    }
    // Stars are read at the start of a child's turn, so the star for the last answer is never seen
    // here: five questions guarantee a reading of four.
    EXPECT_GE(stars, kQuestions - 1) << "the game ended early";
    EXPECT_EQ(child.Helps(), helps) << "a right answer brought the help";
    // A scene without a location has no next part to move on to, so the last two checks do not
    // apply.
    if (start.empty()) return;
    EXPECT_TRUE(answered) << "the answer panel did not show";
    // From {4, 2} the game must have gone on to {4, 3}: same unit, next part.
    EXPECT_EQ(child.app.Location(), (std::vector{start[0], start[1] + 1}));
}

// The answer, "OK" or "NO", completes the name of the button in the panel that the leave button
// opens.
void Leave(Player& child, const std::string& answer) {
    child.Press("playmode/single");
    child.Press("playmode/quitDoubleModePanel/quitDoubleMode" + answer);
    ASSERT_TRUE(child.AwaitTurn());
}

/// Confirm pressed twice on the leave button, as small children do, changes nothing.
void LeaveByMistake(Player& child) {
    // ParentsTurn presses a key, so it runs before the texts are noted, and again before they are
    // compared.
    const bool pairing = Shows(child, "playmode/QRCodePanel"), parents_turn = ParentsTurn(child);
    const int stars = child.app.Stars();
    const std::vector<std::string> screen = child.app.Texts();
    child.Press("playmode/single");
    // A bare key goes to whatever has the focus by then, unlike Press, which names its control.
    child.app.Key("ok");
    ASSERT_TRUE(child.AwaitTurn());
    ASSERT_FALSE(Shows(child, "playmode/quitDoubleModePanel"));
    ASSERT_TRUE(Shows(child, "playmode/single")) << "a second confirm on the leave button ended playing together";
    ASSERT_EQ(Shows(child, "playmode/QRCodePanel"), pairing);
    ASSERT_EQ(ParentsTurn(child), parents_turn);
    ASSERT_EQ(child.app.Stars(), stars);
    ASSERT_EQ(child.app.Texts(), screen);
}

// Loading the page stands for scanning the code: the code must show before and be gone after, with
// the stars at zero.
void Scan(Player& child) {
    ASSERT_TRUE(Shows(child, "playmode/QRCodePanel"));
    child.phone.Load();
    ASSERT_TRUE(child.AwaitTurn());
    ASSERT_FALSE(Shows(child, "playmode/QRCodePanel"));
    ASSERT_EQ(child.app.Stars(), 0);
}

}  // namespace

void Pair(Player& child) {
    child.Press("playmode/double");
    Scan(child);
}

void PlayAlone(const Game& game) {
    Player child(game.scene);
    ASSERT_TRUE(child.AwaitTurn());
    child.app.Step(0.4);
    child.Shot("1-question");
    ExpectTheStripClear(child);
    // Misses come first, while no star is lit, because MissEightTimes insists on zero stars
    // throughout.
    if (game.help != Help::NoWrongAnswers) ASSERT_NO_FATAL_FAILURE(MissEightTimes(child, game));
    if (Shows(child, "replay")) ASSERT_NO_FATAL_FAILURE(AskAgain(child));
    PlayToTheEnd(child, game, "4-later");
}

void PlayWithPhone(const Game& game) {
    Player child(game.scene, 2);
    ASSERT_TRUE(child.AwaitTurn());
    child.phone.Load();
    child.phone.Tap("1");
    ASSERT_TRUE(child.AwaitTurn());
    ASSERT_TRUE(Shows(child, "playmode/double")) << "a phone that nobody invited took the game over";

    ASSERT_NO_FATAL_FAILURE(Pair(child));
    child.app.Step(0.4);
    child.Shot("6-parent");
    ASSERT_FALSE(child.phone.Ops().empty()) << "the phone shows no choices";
    for (const std::string& url : std::vector(child.phone.Pictures())) {
        EXPECT_EQ(child.phone.Request("static/" + url).status, 200) << url;
    }
    // Noted before the rubbish ops and the cancelled leave, so that one comparison afterwards
    // covers both.
    const bool parents_turn = ParentsTurn(child);
    for (const char* rubbish : {"", "x", "-1", "99"}) child.phone.Tap(rubbish);
    ASSERT_NO_FATAL_FAILURE(Leave(child, "NO"));
    ASSERT_EQ(ParentsTurn(child), parents_turn) << "an op that was not offered, or a cancelled leave, changed the game";
    ASSERT_NO_FATAL_FAILURE(LeaveByMistake(child));

    ASSERT_NO_FATAL_FAILURE(Leave(child, "OK"));
    ASSERT_FALSE(Shows(child, "playmode/parentPanel") || Shows(child, "playmode/waitq"));
    child.Press("playmode/double");
    // The code is on the screen this time, so the double confirm is tried while pairing as well as
    // during play.
    ASSERT_NO_FATAL_FAILURE(LeaveByMistake(child));
    ASSERT_NO_FATAL_FAILURE(Scan(child));
    PlayToTheEnd(child, game, "7-together");
}

std::function<Ref<Node>(Player&)> WorkOut(std::string node) {
    // The name is captured by value because the function outlives this call. The sum is read anew
    // at each turn: "7+5=?" leads to the option showing 12.
    return [node](Player& child) { return child.OptionShowing(ValueOf(TextOn(child.Find(node)))); };
}

void ForManyDraws(const std::function<void(Random&)>& check) {
    Random random;
    // HasFailure looks at the whole running test, so a failure from before this call means that
    // nothing is drawn.
    for (int i = 0; i < 10'000 && !testing::Test::HasFailure(); ++i) check(random);
}

testing::AssertionResult OffersOnce(const std::vector<int>& options, int answer, size_t count, int least, int most) {
    const std::set<int> distinct(options.begin(), options.end());
    // The set drops repeats: {3, 5, 5} with a count of 3 leaves two and fails. Looking for the
    // answer first also keeps begin and rbegin off an empty set.
    const bool sound = options.size() == count && distinct.size() == count && distinct.contains(answer) &&
                       *distinct.begin() >= least && *distinct.rbegin() <= most;
    return testing::AssertionResult(sound)
           << "the options " << testing::PrintToString(options) << " for the answer " << answer;
}

}  // namespace players
