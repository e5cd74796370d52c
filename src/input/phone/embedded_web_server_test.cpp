#include "input/phone/embedded_web_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "engine/base/descriptor.h"
#include "engine/base/files.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/testing/engine_fixture.h"
#include "input/phone/pairing_panels.h"

namespace input {
namespace {

using namespace engine;
using testing::AnyOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class PhoneServerTest : public EngineTest {
protected:
    struct Reply {
        int status = 0;
        std::string head, body;
    };

    PhoneServerTest() {
        Paths::Configure({.content = folder / "content", .data = folder / "data"});
        HttpListener::UseFreePorts(true);
        for (const std::string name :
             {"simple.html", "buttons.html", "static/a.css", "static/a.js", "static/b/图.png"}) {
            WriteFile(Paths::StreamingAssets() + "/www/" + name, name);
        }
        WriteFile(Paths::StreamingAssets() + "/secret", "the secret");
        const std::string www = Paths::StreamingAssets() + "/www";
        std::filesystem::create_symlink(Paths::StreamingAssets() + "/secret", www + "/static/secret");
        std::filesystem::create_directory_symlink(Paths::StreamingAssets(), www + "/static/content");
        std::filesystem::create_symlink("../a.css", www + "/static/b/a.css");
        server = Node::Create("server")->Add<EmbeddedWebServer>();
        port = server->OpenPort();
    }

    /// Notes each tap, and "load" for a page load.
    void Listen(EmbeddedWebServer& to, const std::string& prefix = "") {
        to._simple_handler.Add(owner, [=, this](const auto& op) { Note(prefix + op.value_or("load"))(); });
    }

    /// From another device on the home network, when `device` is not 1: 127.0.0.`device`.
    Descriptor Connect(int device = 1) const {
        Descriptor peer(socket(AF_INET, SOCK_STREAM, 0));
        const sockaddr_in own{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK - 1 + device)}};
        if (bind(*peer, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) throw Error("no address");
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(*peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) throw Error("refused");
        return peer;
    }

    /// Sends the request and returns at once. A body makes it a POST.
    Descriptor Send(const std::string& target, const std::string& body = "", std::string method = "",
                    int device = 1) const {
        Descriptor peer = Connect(device);
        if (method.empty()) method = body.empty() ? "GET" : "POST";
        const std::string request = fmt::format("{} {} HTTP/1.1\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                                                method, target, body.size(), body);
        send(*peer, request.data(), request.size(), MSG_NOSIGNAL);
        return peer;
    }

    /// Over a bare socket, since an HTTP client would tidy the target first.
    Reply Ask(const std::string& target, const std::string& body = "", const std::string& method = "") {
        return Await(Send(target, body, method));
    }
    /// A GET from that device.
    Reply AskFrom(int device, const std::string& target) { return Await(Send(target, "", "", device)); }

    /// A game that takes one tap in the parent's turn, and then it is the child's, until `turn` is set again.
    void PlayAGame() {
        server->_simple_handler.Add(owner, [this](const auto& op) {
            Note(op.value_or("load"))();
            if (op && turn == "parent") taken += 1, turn = "child";
        });
        server->_tv_state = {owner, [this](TvState& state) { state = {.turn = turn, .taken = taken}; }};
    }

    static std::string Fate(const std::string& id, int round, const std::string& op, const std::string& what) {
        return fmt::format(R"({{"id":"{}","round":{},"op":"{}","fate":"{}"}})", id, round, op, what);
    }

    Reply Await(const Descriptor& peer) {
        std::string text;
        for (int frame = 0; frame < 2000; ++frame) {
            RunFrames(1);
            if (pollfd waiting{*peer, POLLIN}; poll(&waiting, 1, 2) == 0) continue;
            char bytes[4096];
            const ssize_t count = recv(*peer, bytes, sizeof bytes, 0);
            if (count <= 0) break;
            text.append(bytes, count);
        }
        const size_t head_end = text.find("\r\n\r\n");
        if (head_end == std::string::npos) return {};
        return {std::stoi(text.substr(text.find(' '))), text.substr(0, head_end), text.substr(head_end + 4)};
    }

    /// Until that many requests wait, so that one frame finds them all.
    static void AwaitWaiting(int count) {
        for (int i = 0; i < 5000 && HttpListener::Waiting() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(HttpListener::Waiting(), count);
    }

    TempFolder folder;
    Ref<EmbeddedWebServer> server;
    int port = 0;
    int taken = 0;
    std::string turn = "parent";
};

TEST_F(PhoneServerTest, SendsFilesWithTheirTypesAndNothingElse) {
    // There, and no file that can be read.
    ASSERT_EQ(mkfifo((Paths::StreamingAssets() + "/www/static/pipe.png").c_str(), 0600), 0);
    const struct {
        const char* target;
        int status;
        const char *body = "", *type = "";
    } cases[] = {
        {"/", 200, "simple.html", "text/html"},
        {"/static/a.css", 200, "static/a.css", "text/css"},
        {"/static/a.js", 200, "static/a.js", "text/javascript"},
        {"/static/b/%E5%9B%BE.png", 200, "static/b/图.png", "image/png"},
        {"/static/b/a.css", 200, "static/a.css", "text/css"},
        {"/static/missing.png", 404},
        {"/static/b", 404},
        {"/static/b/missing/a.png", 404},
        {"/static/pipe.png", 500},
        {"/simple.html", 404},
        {"/?a=1", 404},
        {"/pull?a=1", 404},
        {"/pushed", 404},
    };
    for (const auto& [target, status, body, type] : cases) {
        const Reply reply = Ask(target);
        EXPECT_EQ(reply.status, status) << target;
        EXPECT_EQ(reply.body, body) << target;
        EXPECT_THAT(reply.head, HasSubstr(type)) << target;
    }
}

TEST_F(PhoneServerTest, NoStaticTargetLeavesTheFolder) {
    const std::vector<std::string> escapes = {"../../secret",
                                              "%2e%2e/%2E%2E/secret",
                                              "..%2f..%2fsecret",
                                              ".%2e/.%2e/secret",
                                              "b/../../../secret",
                                              "..%5c..%5csecret",
                                              "..%00/../secret",
                                              "%252e%252e/%252e%252e/secret",
                                              "%c0%ae%c0%ae/secret",
                                              "a.css?/../../../secret",
                                              "secret",
                                              "content/secret",
                                              "content/www/../secret",
                                              Paths::StreamingAssets() + "/secret"};
    for (const std::string& escape : escapes) {
        const Reply reply = Ask("/static/" + escape);
        EXPECT_THAT(reply.status, AnyOf(404, 500)) << escape;
        EXPECT_THAT(reply.body, Not(HasSubstr("secret"))) << escape;
    }
}

TEST_F(PhoneServerTest, AKnownTargetTakesOnlyItsMethods) {
    Listen(*server);
    const struct {
        const char *method, *target;
        int status;
        const char* allowed = "";
    } cases[] = {
        {"DELETE", "/push?op=1", 405, "GET, POST"},
        {"PUT", "/push", 405, "GET, POST"},
        {"HEAD", "/", 405, "GET"},
        {"POST", "/", 405, "GET"},
        {"OPTIONS", "/pull", 405, "GET"},
        {"PATCH", "/state", 405, "GET"},
        {"DELETE", "/static/a.css", 405, "GET"},
        {"DELETE", "/elsewhere", 404},
        {"GET", "/push?op=2", 200},
        {"POST", "/push?op=3", 200},
    };
    for (const auto& [method, target, status, allowed] : cases) {
        const Reply reply = Ask(target, "", method);
        EXPECT_EQ(reply.status, status) << method << " " << target;
        if (*allowed)
            EXPECT_THAT(reply.head, HasSubstr(fmt::format("Allow: {}\r\n", allowed))) << method << " " << target;
    }
    EXPECT_EQ(TakeNotes(), "2 3") << "a refused request was taken";
}

TEST_F(PhoneServerTest, AFrameAnswersAFewRequestsAndLeavesTheRestToTheNext) {
    Listen(*server);
    std::vector<Descriptor> phones;
    for (int i = 0; i < 16; ++i) phones.push_back(Send(fmt::format("/push?op={}", i)));
    AwaitWaiting(16);

    RunFrames(1);
    EXPECT_EQ(std::ranges::count(TakeNotes(), ' ') + 1, 8);
    EXPECT_LE(Time::UntilWake(), 0) << "a frame left requests waiting and let the loop rest";
    RunFrames(1);
    EXPECT_EQ(std::ranges::count(TakeNotes(), ' ') + 1, 8);
    for (const Descriptor& phone : phones) EXPECT_EQ(Await(phone).status, 200);
}

TEST_F(PhoneServerTest, TheQueueDropsARepeatOfItsLastTextAndKeepsTheNewest) {
    const struct {
        std::vector<std::string> pushed;
        const char* pulled;
    } cases[] = {
        {{"[1]", "[1]", "[1]"}, R"(["[1]"])"},
        {{"[1]", "[2]", "[1]"}, R"(["[1]","[2]","[1]"])"},
        {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, R"(["2","3","4","5","6","7","8","9"])"},
    };
    for (const auto& [pushed, pulled] : cases) {
        for (const std::string& text : pushed) server->pushEvent(text);
        EXPECT_EQ(Ask("/pull").body, pulled);
    }

    // Every load of the page pushes the choices again, as the games do.
    const std::string choices = R"({"style":"b4x6","buttons":[)" + std::string(10'000, ' ') + "]}";
    server->_simple_handler.Add(owner, [&](const auto& op) {
        if (!op) server->pushEvent(choices);
    });
    for (int load = 0; load < 100; ++load) Ask("/");
    EXPECT_EQ(Ask("/pull").body.size(), json::JsonMapper::ToJson(std::vector{choices}).size());
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("round":116,)"));
}

TEST_F(PhoneServerTest, APageLoadIsRaisedEachTimeThatThePageWasSent) {
    Listen(*server);
    server->_index = "buttons.html";
    EXPECT_EQ(Ask("/").body, "buttons.html");
    Ask("/");
    server->_index = "missing.html";
    EXPECT_EQ(Ask("/").status, 404);
    EXPECT_EQ(TakeNotes(), "load load");
}

TEST_F(PhoneServerTest, APollEmptiesTheQueueWhichOutlastsADisable) {
    server->pushEvent("[1,2]");
    server->pushEvent(R"({"a":"b"})");
    server->SetEnabled(false);
    EXPECT_THROW(Connect(), Error);
    server->SetEnabled(true);
    port = server->OpenPort();

    EXPECT_EQ(Ask("/pull").body, R"(["[1,2]","{\"a\":\"b\"}"])");
    EXPECT_EQ(Ask("/pull").body, "[]");
}

TEST_F(PhoneServerTest, APushGoesToTheSimpleListenerOrElseTheComplexOne) {
    EXPECT_EQ(Ask("/push?op=1").status, 500);

    server->_complex_handler.Add(owner, [this](const HttpExchange* request) { Note("body:" + request->Body())(); });
    EXPECT_EQ(Ask("/push", "strokes").status, 200);
    EXPECT_EQ(TakeNotes(), "body:strokes");

    Listen(*server);
    EXPECT_EQ(Ask("/push?op=3&other=5&op=1%252B2").status, 200);
    EXPECT_EQ(Ask("/push").status, 200);
    EXPECT_EQ(TakeNotes(), "3 1+2");
}

TEST_F(PhoneServerTest, TheStateSaysWhatTheGameSaysWhatIsOnOfferAndWhichPageIsServed) {
    EXPECT_EQ(
        Ask("/state").body,
        R"({"game":0,"round":0,"turn":"","paused":false,"taken":0,"right":null,"page":"simple.html","choices":"","taps":[]})");

    const Ref<Node> game = Node::Create("game");
    server->_tv_state = {game->Add<Component>(), [](TvState& state) {
                             state = {
                                 .game = 7, .round = 99, .turn = "parent", .taken = 2, .right = false, .page = "x"};
                         }};
    server->_index = "buttons.html";
    server->pushEvent("[1,2]");
    server->pushEvent("[3]");
    // A poll empties the queue, and what is on offer stays said to every page.
    EXPECT_EQ(Ask("/pull").body, R"(["[1,2]","[3]"])");
    EXPECT_EQ(
        Ask("/state").body,
        R"({"game":7,"round":2,"turn":"parent","paused":false,"taken":2,"right":false,"page":"buttons.html","choices":"[3]","taps":[]})");

    // Rounds are the app's: another server's push is a later round.
    const Ref<Node> other = Node::Create("other");
    other->Add<EmbeddedWebServer>().pushEvent("[4]");
    other->DestroyNow();
    game->DestroyNow();
    World::Get().Hold(true);
    EXPECT_EQ(
        Ask("/state").body,
        R"({"game":0,"round":2,"turn":"","paused":true,"taken":0,"right":null,"page":"buttons.html","choices":"[3]","taps":[]})");
    World::Get().Hold(false);
    server->pushEvent("[5]");
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("round":4,)"));
    EXPECT_EQ(Ask("/state?a=1").status, 404);
}

TEST_F(PhoneServerTest, ATapIsTakenOnlyInItsRoundAndEachIdAtMostOnce) {
    // A game that takes one tap in the parent's turn, and then it is the child's.
    int taken = 0;
    std::string turn = "parent";
    server->_simple_handler.Add(owner, [&](const auto& op) {
        Note(op.value_or("load"))();
        if (turn == "parent") taken += 1, turn = "child";
    });
    server->_tv_state = {owner, [&](TvState& state) { state = {.turn = turn, .taken = taken}; }};
    server->pushEvent("[1,2]");
    server->pushEvent("[3,4]");
    const auto fate = [](const std::string& id, int round, const std::string& op, const std::string& what) {
        return fmt::format(R"({{"id":"{}","round":{},"op":"{}","fate":"{}"}})", id, round, op, what);
    };
    const struct {
        const char* target;
        std::string fate;
    } taps[] = {
        // Made while the last round's choices showed.
        {"/push?op=1&round=1&id=a", fate("a", 1, "1", "round")},
        {"/push?op=4&round=2&id=b", fate("b", 2, "4", "taken")},
        // Sent again, as a page does when it has not heard: the first fate, and the game hears nothing.
        {"/push?op=4&round=2&id=b", fate("b", 2, "4", "taken")},
        {"/push?op=3&round=2&id=c", fate("c", 2, "3", "turn")},
        {"/push?op=1%252B2&round=2", fate("", 2, "1+2", "turn")},
    };
    for (const auto& [target, expected] : taps) {
        const Reply reply = Ask(target);
        EXPECT_EQ(reply.status, 200) << target;
        EXPECT_EQ(reply.body, expected) << target;
    }
    EXPECT_EQ(TakeNotes(), "4 3 1+2");
    World::Get().Hold(true);
    EXPECT_EQ(Ask("/push?op=3&id=d").body, fate("d", 2, "3", "paused"));
    World::Get().Hold(false);
    // A page that sends nothing new is answered as ever.
    EXPECT_EQ(Ask("/push?op=3").body, "");
    TakeNotes();

    // Every page hears of every fate that is kept; the oldest go first, but a taken tap is kept apart.
    EXPECT_EQ(json::JsonMapper::ToObject<TvState>(Ask("/state").body).taps.size(), 4);
    for (size_t i = 0; i < EmbeddedWebServer::kFatesKept; ++i) Ask(fmt::format("/push?op=3&round=2&id=e{}", i));
    const std::vector<TapFate> kept = json::JsonMapper::ToObject<TvState>(Ask("/state").body).taps;
    ASSERT_EQ(kept.size(), EmbeddedWebServer::kFatesKept + 1);
    EXPECT_EQ(kept.front().id, "b");
    EXPECT_EQ(kept[1].id, "e0");
    EXPECT_EQ(kept.back().id, fmt::format("e{}", EmbeddedWebServer::kFatesKept - 1));
    TakeNotes();
    // One forgotten reaches the game again, where one kept never does.
    Ask("/push?op=3&round=2&id=c");
    Ask("/push?op=3&round=2&id=e1");
    EXPECT_EQ(Ask("/push?op=4&round=2&id=b").body, fate("b", 2, "4", "taken"));
    EXPECT_EQ(TakeNotes(), "3");
}

TEST_F(PhoneServerTest, ChoicesOfferedAgainKeepTheirRoundAndANewQuestionIsANewRound) {
    PlayAGame();
    // A page that loads has the choices offered again, as the games do.
    server->_simple_handler.Add(owner, [this](const auto& op) {
        if (!op) server->PushAgain("[1,2]");
    });
    server->pushEvent("[1,2]");
    Ask("/");
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("round":1,)"));
    // So a tap made on the other phone just before it loaded counts.
    EXPECT_EQ(Ask("/push?op=1&round=1&id=a").body, Fate("a", 1, "1", "taken"));
    EXPECT_EQ(Ask("/pull").body, R"(["[1,2]"])");

    // The next question, whose choices read the same: a tap made on the last one's does not count.
    turn = "parent";
    server->pushEvent("[1,2]");
    Ask("/");
    EXPECT_EQ(Ask("/push?op=1&round=1&id=b").body, Fate("b", 1, "1", "round"));
    EXPECT_EQ(Ask("/push?op=1&round=2&id=c").body, Fate("c", 2, "1", "taken"));
    // Other choices offered again are new ones.
    server->PushAgain("[3]");
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("round":3,)"));
    EXPECT_EQ(Ask("/pull").body, R"(["[1,2]","[3]"])");
    EXPECT_EQ(TakeNotes(), "load 1 load 1");
}

TEST_F(PhoneServerTest, ACopyIsATapFromTheSameDeviceWithTheSameIdOpAndRound) {
    PlayAGame();
    server->pushEvent("[1,2]");
    server->pushEvent("[3,4]");
    const struct {
        int device;
        const char* query;
        bool parents_turn;
        std::string fate;
    } taps[] = {
        // Another device sends what the first one's page will send next, with a round that the TV never gave.
        {2, "op=3&round=-1&id=p2", true, Fate("p2", 0, "3", "round")},
        {2, "op=3&round=2&id=p3", true, Fate("p3", 2, "3", "taken")},
        // The page's own taps with those ids are its own.
        {1, "op=4&round=2&id=p2", true, Fate("p2", 2, "4", "taken")},
        {1, "op=4&round=2&id=p3", true, Fate("p3", 2, "4", "taken")},
        // A copy of a tap: the first answer, and the game hears nothing.
        {1, "op=4&round=2&id=p2", true, Fate("p2", 2, "4", "taken")},
        // The same id with another op or another round is another tap.
        {1, "op=3&round=2&id=p2", false, Fate("p2", 2, "3", "turn")},
        {1, "op=4&round=1&id=p2", true, Fate("p2", 1, "4", "round")},
    };
    for (const auto& [device, query, parents_turn, expected] : taps) {
        turn = parents_turn ? "parent" : "child";
        EXPECT_EQ(AskFrom(device, fmt::format("/push?{}", query)).body, expected) << device << ": " << query;
    }
    EXPECT_EQ(TakeNotes(), "3 4 4 3");

    // A device hears of its own taps by their ids, and of the taps that the game took from another, without them.
    const auto taps_for = [&](int device) {
        std::vector<std::string> said;
        for (const TapFate& tap : json::JsonMapper::ToObject<TvState>(AskFrom(device, "/state").body).taps) {
            said.push_back(fmt::format("{}:{}:{}", tap.id, tap.op, tap.fate));
        }
        return said;
    };
    EXPECT_THAT(taps_for(1), testing::ElementsAre(":3:taken", "p2:4:taken", "p3:4:taken", "p2:3:turn", "p2:4:round"));
    EXPECT_THAT(taps_for(2), testing::ElementsAre("p2:3:round", "p3:3:taken", ":4:taken", ":4:taken"));
}

TEST_F(PhoneServerTest, OneDevicesTapsPushOutOnlyItsOwnFates) {
    PlayAGame();
    server->pushEvent("[1,2]");
    EXPECT_EQ(Ask("/push?op=1&round=1&id=honest").body, Fate("honest", 1, "1", "taken"));
    // Another device floods the TV, and then many more tap once each.
    for (int i = 0; i < 40; ++i) AskFrom(2, fmt::format("/push?op=2&round=1&id=junk{}", i));
    for (int device = 3; device < 3 + EmbeddedWebServer::kDevicesKept - 2; ++device) {
        AskFrom(device, "/push?op=2&round=1&id=once");
    }
    TakeNotes();
    // The honest tap's late copy is answered as the first was, and reaches the game no more.
    turn = "parent";
    EXPECT_EQ(Ask("/push?op=1&round=1&id=honest").body, Fate("honest", 1, "1", "taken"));
    EXPECT_EQ(TakeNotes(), "");
    const std::vector<TapFate> flooded = json::JsonMapper::ToObject<TvState>(AskFrom(2, "/state").body).taps;
    ASSERT_EQ(flooded.size(), EmbeddedWebServer::kFatesKept + 1);
    EXPECT_EQ(flooded.back().id, "junk39");

    // The devices kept are bounded: one more pushes out the one that has tapped least lately, the flood.
    AskFrom(3 + EmbeddedWebServer::kDevicesKept, "/push?op=2&round=1&id=once");
    AskFrom(3, "/push?op=2&round=1&id=once");
    AskFrom(2, "/push?op=2&round=1&id=junk39");
    EXPECT_EQ(TakeNotes(), "2 2");
    EXPECT_EQ(Ask("/push?op=1&round=1&id=honest").body, Fate("honest", 1, "1", "taken"));
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PhoneServerTest, ATakenTapIsAnsweredTakenHoweverManyOtherDevicesTapAfterIt) {
    PlayAGame();
    server->pushEvent("[1,2]");
    const std::string copy = "/push?op=2&round=1&id=mine";
    ASSERT_EQ(Ask(copy).body, Fate("mine", 1, "2", "taken"));
    const auto said_to = [&](int device) {
        std::vector<std::string> said;
        for (const TapFate& tap : json::JsonMapper::ToObject<TvState>(AskFrom(device, "/state").body).taps) {
            if (tap.fate == "taken") said.push_back(fmt::format("{}:{}:{}", tap.id, tap.round, tap.op));
        }
        return said;
    };
    // As many devices as are kept, and more, tap once each in the child's turn; then others take the next rounds.
    int device = 2;
    for (const int others : {static_cast<int>(EmbeddedWebServer::kDevicesKept), 40}) {
        for (; device < 2 + others; ++device) AskFrom(device, "/push?op=1&round=1&id=p1");
        TakeNotes();
        EXPECT_EQ(Ask(copy).body, Fate("mine", 1, "2", "taken")) << others;
        EXPECT_EQ(TakeNotes(), "") << others;
        EXPECT_THAT(said_to(1), testing::ElementsAre("mine:1:2")) << others;
        EXPECT_THAT(said_to(device - 1), testing::ElementsAre(":1:2")) << others;
    }
    for (int round = 2; round < 32; ++round, ++device) {
        server->pushEvent("[1,2]");
        turn = "parent";
        ASSERT_EQ(AskFrom(device, fmt::format("/push?op=1&round={}&id=p1", round)).body,
                  Fate("p1", round, "1", "taken"));
    }
    TakeNotes();
    EXPECT_EQ(Ask(copy).body, Fate("mine", 1, "2", "taken"));
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_EQ(taken, 31);
    EXPECT_THAT(said_to(1), testing::Contains("mine:1:2"));
}

TEST_F(PhoneServerTest, WhereEveryTapIsTakenAFloodPushesOutOnlyItsOwnTakenTaps) {
    // A game that does not say what it does: every tap that arrives is taken.
    Listen(*server);
    server->pushEvent("[1,2]");
    EXPECT_EQ(Ask("/push?op=2&round=1&id=mine").body, Fate("mine", 1, "2", "taken"));
    for (size_t i = 0; i < 2 * EmbeddedWebServer::kTakenKept; ++i) AskFrom(2, fmt::format("/push?op=1&id=f{}", i));
    TakeNotes();
    EXPECT_EQ(Ask("/push?op=2&round=1&id=mine").body, Fate("mine", 1, "2", "taken"));
    // The flood's own oldest are forgotten, and reach the game again.
    AskFrom(2, "/push?op=1&id=f0");
    AskFrom(2, fmt::format("/push?op=1&id=f{}", 2 * EmbeddedWebServer::kTakenKept - 1));
    EXPECT_EQ(TakeNotes(), "1");
}

TEST_F(PhoneServerTest, APlainPushUnderThePausePanelWaitsForTheGameToGoOn) {
    PlayAGame();
    server->pushEvent("[1,2]");
    World::Get().Hold(true);
    EXPECT_EQ(Ask("/push?op=2").status, 200);
    for (size_t i = 0; i < EmbeddedWebServer::kPushesHeld + 2; ++i) Ask("/push?op=1&op=3");
    // The same choices offered again, for a page that has loaded, are still the ones the pushes were made on.
    server->PushAgain("[1,2]");
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("turn":"parent","paused":true,"taken":0,)"));
    World::Get().Hold(false);
    RunFrames(1);
    // First come, first kept, and all passed on in order: the game takes the first.
    std::string expected = "2";
    for (size_t i = 1; i < EmbeddedWebServer::kPushesHeld; ++i) expected += " 1 3";
    EXPECT_EQ(TakeNotes(), expected);
    EXPECT_THAT(Ask("/state").body, HasSubstr(R"("turn":"child","paused":false,"taken":1,)"));

    // Pushes made on choices that have gone while the scene was held, or for a game that has gone, wait no more.
    turn = "parent";
    World::Get().Hold(true);
    Ask("/push?op=1");
    server->pushEvent("[3,4]");
    Ask("/push?op=4");
    server->SetEnabled(false);
    server->SetEnabled(true);
    port = server->OpenPort();
    World::Get().Hold(false);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_EQ(taken, 1);
}

TEST_F(PhoneServerTest, ATakenTapThatNamesNoIdIsNamedToEveryDeviceByItsOpAndRound) {
    PlayAGame();
    const auto said_to = [&](int device) {
        std::vector<std::string> said;
        for (const TapFate& tap : json::JsonMapper::ToObject<TvState>(AskFrom(device, "/state").body).taps) {
            said.push_back(fmt::format("{}:{}:{}:{}", tap.id, tap.round, tap.op, tap.fate));
        }
        return said;
    };
    // A plain push in the parent's turn, and one in the child's, which the game does not take.
    server->pushEvent("[1,2]");
    AskFrom(2, "/push?op=2");
    AskFrom(3, "/push?op=1");
    // One held behind the pause panel, and taken when the game goes on.
    turn = "parent";
    server->pushEvent("[3,4]");
    World::Get().Hold(true);
    AskFrom(3, "/push?op=4");
    World::Get().Hold(false);
    RunFrames(2);
    // A tap that names its round alone.
    turn = "parent";
    server->pushEvent("[5,6]");
    AskFrom(2, "/push?op=5&round=3");
    EXPECT_EQ(TakeNotes(), "2 1 4 5");
    for (const int device : {1, 2, 3}) {
        EXPECT_THAT(said_to(device), testing::ElementsAre(":1:2:taken", ":2:4:taken", ":3:5:taken")) << device;
    }
}

TEST_F(PhoneServerTest, ATapUnderThePausePanelIsNotTaken) {
    PlayAGame();
    server->pushEvent("[1,2]");
    World::Get().Hold(true);
    EXPECT_EQ(Ask("/push?op=1&round=1&id=a").body, Fate("a", 1, "1", "paused"));
    EXPECT_EQ(Ask("/push?op=2&id=b").body, Fate("b", 1, "2", "paused"));
    EXPECT_EQ(TakeNotes(), "");
    World::Get().Hold(false);
    EXPECT_EQ(Ask("/push?op=1&round=1&id=c").body, Fate("c", 1, "1", "taken"));
    EXPECT_EQ(TakeNotes(), "1");
}

TEST_F(PhoneServerTest, ARoundThatTheTVCouldNotHaveGivenIsNoRoundOfItsChoices) {
    PlayAGame();
    server->pushEvent("[1,2]");
    server->pushEvent("[1,2]");
    for (const std::string round :
         {"99999999999999999999", "-1", "-0", "2147483648", "1e1", "0x2", "+2", "02", "", "2%00"}) {
        EXPECT_EQ(Ask(fmt::format("/push?op=1&round={}&id=a", round)).body, Fate("a", 0, "1", "round")) << round;
    }
    EXPECT_EQ(Ask("/push?op=1&round=7&id=a").body, Fate("a", 7, "1", "round"));
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_EQ(Ask("/push?op=1&round=2&id=a").body, Fate("a", 2, "1", "taken"));
}

TEST_F(PhoneServerTest, AScenesOwnServerBorrowsTheListenerAndGivesItBack) {
    server->_fallback = true;
    Listen(*server, "shell:");
    const Ref<EmbeddedWebServer> own = Node::Create("game")->Add<EmbeddedWebServer>();
    Listen(*own, "game:");
    ASSERT_EQ(own->OpenPort(), port);
    Ask("/push?op=1");

    // Being shown again makes the shell's the newer of the two.
    server->Self()->Reshow();
    Ask("/push?op=2");

    own->_simple_handler.Add(owner, [own](const auto&) { own->Self()->DestroyNow(); });
    EXPECT_EQ(Ask("/push?op=3").status, 200);
    Ask("/push?op=4");
    EXPECT_EQ(TakeNotes(), "game:1 game:2 game:3 shell:4");
}

TEST_F(PhoneServerTest, ASilentPhoneAnOversizedRequestAndAFailingListenerStallNobody) {
    const Descriptor silent = Connect(), hesitant = Connect();
    send(*hesitant, "GET /pu", 7, 0);
    server->_complex_handler.Add(owner, [](const HttpExchange*) { throw Error("a game's mistake"); });

    EXPECT_NE(Ask("/push", std::string(100'000, 'x')).status, 200);
    EXPECT_EQ(Ask("/").body, "simple.html");
    EXPECT_EQ(Ask("/push").status, 500);
    EXPECT_THAT(TakeFaults(), testing::ElementsAre("a game's mistake", "a game's mistake"));
    EXPECT_EQ(Ask("/pull").status, 200);
}

TEST_F(PhoneServerTest, TheChosenAddressWrapsIntoAListThatEndsWithLoopback) {
    const int count = static_cast<int>(server->GetIPs().size());
    Prefs::SetInt("IP_Index", 3 * count - 1);
    EXPECT_EQ(ChosenAddress(*server), "127.0.0.1");
    EXPECT_EQ(ChosenAddress(*server, 1), server->GetIPs().front());
    EXPECT_EQ(Prefs::GetInt("IP_Index"), 0);
    EXPECT_THAT(server->GetQRCode("10.0.0.2")->Name(), EndsWith(fmt::format("//10.0.0.2:{}/", port)));
}

}  // namespace
}  // namespace input
