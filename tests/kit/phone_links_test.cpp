// What the phone page says on a slow or lossy home Wi-Fi, and with two phones: every verdict comes from what the TV
// says after the event. The phones reach the TV through a link of the test's own, which can be slow, lose a request or
// a reply, and turn connections away.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/net/url.h"
#include "tests/kit/parent_phones.h"

namespace {

using namespace players;
using namespace parent_phones;

/// What the TV says, asked of it directly.
json Tv(Player& child) { return json::parse(child.phone.Request("state").body); }

bool Saw(const json& page, const std::string& state) {
    return std::ranges::any_of(page["seen"], [&](const json& seen) { return seen == state; });
}

std::vector<std::string> Names(const json& page) {
    std::vector<std::string> names;
    for (const json& button : page["buttons"]) names.push_back(button["name"]);
    return names;
}

/// A child at the TV, and the browser with the parents' phones. Phone 0 reaches the TV through the link unless it is
/// `direct`; any other phone always does.
struct Family {
    Family(const std::string& scene, uint64_t seed, bool direct = false)
        : child(scene, seed), phone(child.app), direct(direct) {
        EXPECT_TRUE(child.AwaitTurn());
        address = phone.Link();
    }

    void Open(const std::string& who = "") {
        phone.Do(who + "open " + (who.empty() && direct ? child.app.Phone().value() : address));
    }

    /// 一起玩 on the TV, and phone 0 opens the page, which joins; then the parent's turn.
    void Pair() {
        child.Press("playmode/double");
        Open();
        ASSERT_TRUE(child.AwaitTurn());
        phone.Until("turn");
    }

    /// Then phone 1 opens the page too, in the parent's turn.
    void PairTwo() {
        ASSERT_NO_FATAL_FAILURE(Pair());
        Open("@1 ");
        phone.Do("@1 until turn");
    }

    Player child;
    Browser phone;
    bool direct;
    std::string address;
};

/// The child answers, trying the options in turn, until the TV waits for the parent again.
void AnswerUntilTheParentsTurn(Player& child) {
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(child.AwaitTurn());
        if (Tv(child)["turn"] == "parent") return;
        const auto options = child.Options();
        ASSERT_FALSE(options.empty());
        child.Choose(options[i % options.size()]);
    }
    FAIL() << "the TV does not turn to the parent";
}

/// An op of the choices that the TV offers now, escaped for a push.
std::string AnOfferedOp(Player& child) {
    const json choices = json::parse(Tv(child)["choices"].get<std::string>());
    const json& op = choices.is_array() ? choices.at(0) : choices.at("buttons").at(0).at("op");
    return engine::UrlEncode(engine::UrlEncode(op.is_string() ? op.get<std::string>() : op.dump()));
}

/// The hour on the clock of hour_and_minute, as its wagon shows it, read off the hour hand.
std::string RightHour(Player& child) {
    return fmt::format("{:02}", std::lround(-child.Find("hour_hand")->rotation * 2) / 60);
}

struct Case {
    const char* name;
    std::function<void()> run;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ALostCheckIsAskedAgainNotTakenForSent",
     [] {
         // Another phone of the family takes a round while this one is out of reach, and pulls what the TV pushes; the
         // TV then offers one card fewer. This page taps a place that may be gone, and the checks after the tap are
         // lost: it is said to be sent exactly when the TV has taken it.
         Family family("stage_cards", 71);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         Player& child = family.child;
         family.phone.Do("refuse on");
         child.phone.Tap("3");
         ASSERT_TRUE(child.AwaitTurn());
         const std::vector<int> terms = NumbersIn(TextOn(child.Find("slots/3")));
         child.Choose(child.OptionShowing(fmt::format("{}+{}={}", terms.at(0), terms.at(1), terms[0] + terms[1])));
         ASSERT_TRUE(child.app.StepUntil([&] { return Tv(child)["turn"] == "parent"; }, 30));
         child.app.Step(2);
         child.phone.Ops();
         family.phone.Do("refuse off");
         json page = family.phone.Until("turn");
         page = family.phone.Do("wait 1000");
         const int taken = Tv(child)["taken"];
         family.phone.Do("drop request /state 3 after /push");
         // The cards send their places, and the TV has taken one away: a page that still shows the other phone's
         // old round taps a place that the TV no longer offers.
         std::set<std::string> offered;
         const json choices = json::parse(Tv(child)["choices"].get<std::string>());
         for (const json& button : choices["buttons"]) {
             offered.insert(button["op"].get<std::string>());
         }
         size_t place = 0;
         while (offered.contains(std::to_string(place))) ++place;
         family.phone.Do(fmt::format("click {}", std::min(place, page["buttons"].size() - 1)));
         page = family.phone.Until("sent|refused|failed");
         page = family.phone.Do("wait 1000");
         EXPECT_EQ(Tv(child)["taken"] > taken, Saw(page, "sent")) << page.dump();
     }},
    {"OfTwoTapsAtAboutTheSameMomentOnlyTheTakenOneIsSent",
     [] {
         // The second phone's tap leaves first, and reaches the TV after the first phone's was taken.
         Family family("house_numbers", 81, true);
         ASSERT_NO_FATAL_FAILURE(family.PairTwo());
         Browser& phones = family.phone;
         phones.Do("@1 size 360 640");
         // The link holds the second phone's tap until the first phone's has been taken, however slow the machine.
         phones.Do("hold /push");
         phones.Do("@1 click 0");
         phones.Do("@1 until sending");
         phones.Do("click 1");
         const json first = phones.Until("sent|refused|failed");
         phones.Do("release");
         json second = phones.Do("@1 until sent|refused|failed");
         second = phones.Do("@1 wait 1000");
         EXPECT_EQ(Tv(family.child)["taken"], 1);
         EXPECT_EQ(first["state"], "sent") << first.dump();
         EXPECT_FALSE(Saw(second, "sent")) << second.dump();
         EXPECT_EQ(Picked(second), 0) << "the other phone's pick is marked as this one's";
         EXPECT_TRUE(second["buttons"][1]["theirs"]) << second.dump();
         EXPECT_EQ(second["buttons"][1]["tag"], true) << "the label of the other phone's pick does not fit its card";
         EXPECT_EQ(second["wraps"], 0) << second.dump();
         phones.Do("@1 shot other-phone-first");
     }},
    {"APushHeldPastThePagesTimeoutIsStillOnItsWayNotLost",
     [] {
         // A phone waking from power-save: the tap reaches the TV after the page has given up waiting for it, and
         // the copy that the page sends then arrives later still.
         Family family("claw_machine", 82);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         family.phone.Do("hold /push 4300");
         family.phone.Do("hold /push 2000");
         family.phone.Do("click 0");
         json page = family.phone.Do("wait 5000");
         EXPECT_EQ(page["state"], "resending") << page.dump();
         EXPECT_EQ(Live(page), 0);
         family.phone.Shot("resending");
         page = family.phone.Until("sent|refused|failed");
         page = family.phone.Do("wait 1500");
         EXPECT_EQ(page["state"], "sent") << page.dump();
         EXPECT_FALSE(Saw(page, "failed")) << page.dump();
         EXPECT_EQ(Picked(page), 1);
         EXPECT_EQ(page["pushes"], 2);
         EXPECT_EQ(Tv(family.child)["taken"], 1) << "the tap sent again was taken twice";
     }},
    {"ATapHeldUntilTheNextRoundIsNotTakenThere",
     [] {
         // The second phone's tap is held on its way while the first phone's is taken, the child answers and the TV
         // offers the parent new choices, in the same places.
         Family family("claw_machine", 83, true);
         ASSERT_NO_FATAL_FAILURE(family.PairTwo());
         Browser& phones = family.phone;
         phones.Do("hold /push");
         phones.Do("@1 click 0");
         EXPECT_EQ(phones.Do("tap 1")["state"], "sent");
         ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(family.child));
         const int round = Tv(family.child)["round"];
         phones.Do("release");
         phones.Do("@1 wait 1500");
         const json late = phones.Do("@1 until turn|refused");
         EXPECT_EQ(Tv(family.child)["taken"], 1) << "the late tap was taken in the next round";
         EXPECT_EQ(Tv(family.child)["round"], round);
         EXPECT_FALSE(Saw(late, "sent")) << late.dump();
         EXPECT_EQ(Picked(late), 0);
     }},
    {"ChoicesOfferedAgainToAPageThatLoadsKeepTheirRound",
     [] {
         // One phone loads the page again, and the game offers the choices again; the other phone taps before it
         // hears of that.
         Family family("monkey_bananas", 84, true);
         ASSERT_NO_FATAL_FAILURE(family.PairTwo());
         Browser& phones = family.phone;
         const int round = Tv(family.child)["round"];
         phones.Do("hold /state");
         phones.Do("@1 wait 600");
         phones.Do("reload");
         phones.Until("turn");
         EXPECT_EQ(Tv(family.child)["round"], round) << "the same choices offered again made a new round";
         phones.Do("@1 click 0");
         json page = phones.Do("@1 until sent|refused|failed");
         page = phones.Do("@1 wait 1000");
         phones.Do("release");
         EXPECT_EQ(page["state"], "sent") << page.dump();
         EXPECT_EQ(Tv(family.child)["taken"], 1);
     }},
    {"AnotherDeviceCannotPassForThePage",
     [] {
         // Another device on the home network sends what the page will send next: the id of its next tap, taken in
         // an earlier round, and the id of the one after, with a round that the TV never gave.
         Family family("toy_cars", 85);
         family.phone.Do("from 127.0.0.2");
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         Player& child = family.child;
         json page = family.phone.Do("tap 0");
         ASSERT_EQ(page["state"], "sent") << page.dump();
         const std::string first = engine::QueryValues(page["pushed"].get<std::string>(), "id").at(0);
         const std::string prefix = first.substr(0, first.size() - 1);
         ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(child));
         child.phone.Request(
             fmt::format("push?op={}&round={}&id={}2", AnOfferedOp(child), Tv(child)["round"].get<int>(), prefix));
         ASSERT_EQ(Tv(child)["taken"], 2);
         // The page hears of that before the child answers: else its turn in the round the other device took could
         // still show when the next round is on offer.
         family.phone.Until("child");
         ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(child));
         child.phone.Request(fmt::format("push?op={}&round=-1&id={}3", AnOfferedOp(child), prefix));
         for (int tap = 0; tap < 2; ++tap) {
             if (tap) ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(child));
             family.phone.Until("turn");
             const int taken = Tv(child)["taken"];
             family.phone.Do(fmt::format("tap {}", tap));
             page = family.phone.Do("wait 500");
             EXPECT_EQ(engine::QueryValues(page["pushed"].get<std::string>(), "id").at(0),
                       fmt::format("{}{}", prefix, tap + 2));
             EXPECT_EQ(page["state"], "sent") << tap << ": " << page.dump();
             EXPECT_EQ(Tv(child)["taken"], taken + 1)
                 << tap << ": the page said sent for a tap that the TV did not take";
         }
     }},
    {"AfterAReloadThePagesOwnTapIsItsOwnAndAnotherDevicesIsAnotherPhones",
     [] {
         // Phone 0 and phone 1 are two tabs of one phone, on 127.0.0.2 through the link; phone 2 and the test's own
         // requests come from another device.
         Family family("bin_lids", 87);
         family.phone.Do("from 127.0.0.2");
         ASSERT_NO_FATAL_FAILURE(family.PairTwo());
         Player& child = family.child;
         Browser& phones = family.phone;
         const auto theirs = [](const json& page) {
             return static_cast<int>(std::ranges::count_if(page["buttons"], [](const json& b) { return b["theirs"]; }));
         };
         for (int round = 0; round < 3; ++round) {
             phones.Until("turn");
             ASSERT_EQ(phones.Do(fmt::format("tap {}", round))["state"], "sent") << round;
             if (round == 0) phones.Shot("before-reload");
             phones.Do("reload");
             json page = phones.Until("child");
             if (round == 0) phones.Shot("after-reload");
             // While the round lasts, the tap is this page's own, and the other tab's is another phone's.
             if (round == 1) phones.Do("@1 reload");
             bool wrong = false;
             for (int look = 0; look < 6 && !wrong; ++look, page = phones.Do("wait 300")) {
                 wrong = theirs(page) > 0 || page["buttons"][round]["picked"] != true;
             }
             EXPECT_FALSE(wrong) << round << ": the own tap is not marked as sent, or a pick as another phone's: "
                                 << page.dump();
             const json other_tab = phones.Do("@1 until child");
             EXPECT_TRUE(other_tab["buttons"][round]["theirs"]) << round << ": " << other_tab.dump();
             EXPECT_EQ(Picked(other_tab), 0) << round;
             ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(child));
         }
         // Another device's taps: a plain push, and a tap of its page.
         const auto marked_within = [&](int index, const std::string& by) {
             const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
             for (json page = phones.Do("look"); std::chrono::steady_clock::now() < until;
                  page = phones.Do("wait 100")) {
                 if (page["buttons"][index]["theirs"] == true && Picked(page) == 0) return;
             }
             ADD_FAILURE() << by << " is not marked another phone's within 3 s: " << phones.Do("look").dump();
         };
         phones.Until("turn");
         child.phone.Request("push?op=" + AnOfferedOp(child));
         ASSERT_EQ(Tv(child)["taken"], 4);
         marked_within(0, "a plain push");
         phones.Shot("plain-push-theirs");
         ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(child));
         phones.Until("turn");
         phones.Do("@2 open " + child.app.Phone().value());
         phones.Do("@2 until turn");
         ASSERT_EQ(phones.Do("@2 tap 1")["state"], "sent");
         marked_within(1, "the other device's tap");
     }},
    {"AFloodFromAnotherDevicePushesOutNoFateOfThePages",
     [] {
         // The answer to the page's tap is lost, and before the page can ask after it another device floods the TV
         // with taps of its own.
         Family family("clown_boxes", 86);
         family.phone.Do("from 127.0.0.2");
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         Player& child = family.child;
         family.phone.Do("drop reply /push 1");
         for (int i = 0; i < 3; ++i) family.phone.Do("hold /state 2000");
         family.phone.Do("click 0");
         for (int i = 0; i < 100 && Tv(child)["taken"] == 0; ++i) family.phone.Do("wait 20");
         ASSERT_EQ(Tv(child)["taken"], 1);
         const std::string op = AnOfferedOp(child);
         const int round = Tv(child)["round"];
         for (int i = 0; i < 20; ++i) child.phone.Request(fmt::format("push?op={}&round={}&id=junk{}", op, round, i));
         json page = family.phone.Until("sent|refused|failed");
         page = family.phone.Do("wait 1000");
         EXPECT_EQ(page["state"], "sent") << page.dump();
         EXPECT_FALSE(Saw(page, "refused")) << page.dump();
         EXPECT_EQ(Tv(child)["taken"], 1);
     }},
    {"OnASlowLinkOneTapIsUnderWayAtATimeAndTheMarkStaysOnTheTakenOne",
     [] {
         Family family("bin_lids", 72);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         family.phone.Do("delay 300");
         family.phone.Do("click 0");
         family.phone.Do("wait 500");
         family.phone.Do("click 1");
         family.phone.Until("sent|refused|failed");
         const json page = family.phone.Do("wait 2500");
         EXPECT_EQ(page["state"], "sent") << page.dump();
         EXPECT_TRUE(page["buttons"][0]["picked"]) << page.dump();
         EXPECT_EQ(Picked(page), 1);
         EXPECT_FALSE(Saw(page, "refused")) << page.dump();
         EXPECT_EQ(page["pushes"], 1);
         EXPECT_EQ(Tv(family.child)["taken"], 1);
     }},
    {"ATapWhoseReplyIsLostIsSentWhenTheTVHasTakenIt",
     [] {
         Family family("bin_lids", 73);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         family.phone.Do("drop reply /push 1");
         family.phone.Do("click 2");
         json page = family.phone.Until("sent");
         page = family.phone.Do("wait 1000");
         EXPECT_FALSE(Saw(page, "failed")) << page.dump();
         EXPECT_EQ(page["state"], "sent");
         EXPECT_EQ(Tv(family.child)["taken"], 1);
     }},
    {"RefusedConnectionsAreATVOutOfReachNotAGameOver",
     [] {
         Family family("bin_lids", 74);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         EXPECT_EQ(family.phone.Do("tap 0")["state"], "sent");
         // The child's turn goes on while the link turns the phone away.
         family.phone.Do("refuse on");
         json page = family.phone.Until("offline");
         page = family.phone.Do("wait 2500");
         EXPECT_EQ(page["state"], "offline");
         EXPECT_EQ(page["status"], "现在连不上电视，正在重连…\n请让手机和电视连同一个 Wi-Fi");
         EXPECT_FALSE(Saw(page, "over")) << page.dump();
         family.phone.Shot("offline");
         family.phone.Do("refuse off");
         page = family.phone.Until("sent|child");
         EXPECT_EQ(Live(page), 0);
     }},
    {"AWritingPageLeftOpenIntoAGameOffersThatGame",
     [] {
         Family family("writing", 75);
         family.Open();
         json page = family.phone.Until("drawing");
         family.phone.Do("size 360 640");
         EXPECT_FALSE(family.phone.Do("look")["sideways"]);
         ASSERT_NO_FATAL_FAILURE(OpenNext(family.child.app, "claw_machine"));
         page = family.phone.Until("elsewhere");
         EXPECT_FALSE(page["paper"]);
         EXPECT_EQ(page["action"], "打开新游戏");
         family.phone.Shot("writing-elsewhere");
         family.phone.Do("act");
         page = family.phone.Until("alone");
         EXPECT_EQ(page["title"], "一起玩");
         EXPECT_FALSE(page["sideways"]);
     }},
    {"TheWritingPageForgetsAFailureOnceTheLinkIsBack",
     [] {
         // The drawings are lost for a while, and meanwhile the child goes on to another digit: the new paper has
         // nothing to send.
         Family family("writing", 76);
         family.Open();
         family.phone.Until("drawing");
         family.phone.Do("drop request /push 2");
         family.phone.Do("draw 2");
         family.phone.Do("wait 300");
         family.child.Choose(family.child.Find("labels/4"));
         const json page = family.phone.Do("wait 3000");
         EXPECT_EQ(page["state"], "drawing") << page.dump();
         EXPECT_EQ(page["title"], "现在写5");
         EXPECT_EQ(family.child.Find("lines")->ChildCount(), 0) << "the strokes for the last digit came back";
     }},
    {"APausedTVIsSaidToBePaused",
     [] {
         Family family("bin_lids", 77);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         family.child.app.Key("back");
         ASSERT_TRUE(family.child.app.Paused());
         family.phone.Do("size 360 640");
         json page = family.phone.Until("paused");
         EXPECT_EQ(Live(page), 0);
         EXPECT_EQ(page["status"], "电视暂停了\n孩子在电视上继续以后，这里接着玩");
         EXPECT_EQ(page["wraps"], 0) << "a line of the status does not fit on the smaller screen";
         family.phone.Shot("paused");
         family.child.app.Key("back");
         ASSERT_FALSE(family.child.app.Paused());
         page = family.phone.Until("turn");
         EXPECT_EQ(Live(page), 3);
     }},
    {"WhereTheParentAnswersThePageSaysWhatTheTVJudged",
     [] {
         Family family("hour_and_minute", 78);
         ASSERT_NO_FATAL_FAILURE(family.Pair());
         const std::string right = RightHour(family.child);
         const std::vector<std::string> names = Names(family.phone.Do("look"));
         const auto at = [&](auto fits) { return std::ranges::find_if(names, fits) - names.begin(); };
         json page = family.phone.Do(fmt::format("tap {}", at([&](const auto& n) { return n != right; })));
         // The TV shows that the hour is wrong, then asks the parent again.
         page = family.phone.Until("wrong");
         for (int i = 0; i < 40 && Live(page) == 0; ++i) page = family.phone.Do("wait 250");
         EXPECT_EQ(page["state"], "wrong");
         EXPECT_EQ(page["status"], "电视说：这次不对\n轮到你啦，再点一个吧！");
         EXPECT_EQ(Live(page), 4);
         family.phone.Shot("wrong");
         family.phone.Do(fmt::format("tap {}", at([&](const auto& n) { return n == right; })));
         page = family.phone.Until("right");
         EXPECT_THAT(page["status"].get<std::string>(), testing::StartsWith("电视说：答对啦！\n"));
     }},
    {"APictureThatDoesNotArriveIsNamedInWords",
     [] {
         // The first picture's request is lost on the way: its button says its name in words alone.
         Family family("bin_lids", 83);
         Player& child = family.child;
         child.Press("playmode/double");
         ASSERT_TRUE(child.AwaitTurn());
         const json choices = json::parse(Tv(child)["choices"].get<std::string>());
         const json& first = choices.at("buttons").at(0);
         family.phone.Do(fmt::format("drop request /static/{} 1", first.at("url").get<std::string>()));
         family.Open();
         const json page = family.phone.Do("named");
         ASSERT_FALSE(page.contains("error")) << page;
         const std::string url = first.at("url");
         const size_t slash = url.rfind('/');
         const json names = json::parse(child.phone.Request("static/" + url.substr(0, slash) + "/names.json").body);
         EXPECT_EQ(page["buttons"][0]["name"], names.at("names").at(url.substr(slash + 1)));
         family.phone.Shot("picture-lost");
     }},
    {"TheTitleFollowsTheGame",
     [] {
         Family family("truck_subtraction", 79);
         family.Open();
         EXPECT_EQ(family.phone.Until("alone")["title"], "选个数字");
         ASSERT_NO_FATAL_FAILURE(OpenNext(family.child.app, "claw_machine"));
         family.phone.Until("alone");
         const json page = family.phone.Do("named");
         EXPECT_EQ(page["title"], "一起玩");
         family.phone.Shot("title-pictures");
     }},
};

class PhoneLinks : public testing::TestWithParam<Case> {};

TEST_P(PhoneLinks, SayOnlyWhatTheTVSays) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Cases, PhoneLinks, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Two phones, one through the link: each shows the TV's choices within a poll, whichever pulled them, either one's
/// tap counts, and both then agree, round by round; also after one of them has been out of reach for a round.
class TwoPhones : public testing::TestWithParam<const char*> {};

TEST_P(TwoPhones, AgreeRoundByRound) {
    Family family(GetParam(), 80, true);
    Browser& phones = family.phone;
    ASSERT_NO_FATAL_FAILURE(family.Pair());
    // The second opens in the parent's turn, at the smaller size.
    family.Open("@1 ");
    phones.Do("@1 size 360 640");
    json second = phones.Do("@1 until turn");
    json first = phones.Until("turn");
    EXPECT_EQ(Names(second), Names(first));
    EXPECT_FALSE(second["buttons"].empty());
    for (int round = 0; round < 3; ++round) {
        const std::string tapper = round % 2 ? "@1 " : "", other = round % 2 ? "" : "@1 ";
        if (round == 2) {
            // The second phone is out of reach while the first plays a round.
            phones.Do("refuse on");
            phones.Do("@1 until offline");
        }
        const json tapped = phones.Do(fmt::format("{}tap {}", round == 2 ? "" : tapper, round));
        EXPECT_EQ(tapped["state"], "sent") << round;
        if (round != 2) {
            const json watched = phones.Do(other + "until child");
            EXPECT_EQ(Live(watched), 0) << round;
            if (round == 1) phones.Shot("two-phones-child");
            if (round == 1) phones.Do("@1 shot two-phones-sent");
        }
        ASSERT_NO_FATAL_FAILURE(AnswerUntilTheParentsTurn(family.child));
        if (round == 2) phones.Do("refuse off");
        first = phones.Until("turn");
        second = phones.Do("@1 until turn");
        EXPECT_EQ(Names(first), Names(second)) << round;
        EXPECT_EQ(Picked(first) + Picked(second), 0) << "the last round's mark is still on, in round " << round;
        EXPECT_FALSE(first["sideways"] || second["sideways"]);
    }
    // The phone that was away takes the round.
    EXPECT_EQ(phones.Do("@1 tap 0")["state"], "sent");
    EXPECT_EQ(phones.Until("child")["state"], "child");
    EXPECT_EQ(Tv(family.child)["taken"], 4);
}

INSTANTIATE_TEST_SUITE_P(Games, TwoPhones, testing::Values("number_boxes", "teen_harvest", "picture_to_car"));

}  // namespace
