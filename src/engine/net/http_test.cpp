/*
 * Runs the HTTP client and the listener over real loopback connections, against each other and
 * against raw sockets. The raw sockets let a test choose when a head ends, when a peer closes and
 * which device it seems to be, other 127.x.x.x addresses standing for other devices. Client
 * requests advance through Http::Poll on the test's thread, and a test plays the server by taking
 * exchanges and answering them. Where the order of arrival matters, a test waits for a count of
 * requests before its next step. The last tests cover URL coding and the machine's own addresses.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <future>
#include <list>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/net/addresses.h"
#include "engine/net/http_connection.h"
#include "engine/net/http_listener.h"
#include "engine/net/testing/web_server.h"
#include "engine/net/url.h"

namespace engine {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using namespace std::string_view_literals;

std::string UrlOf(const HttpListener& listener) { return fmt::format("http://127.0.0.1:{}", listener.Port()); }

// Drives the client's transfers until this one is done. There is no limit on the wait, so the
// request has to end by an answer, an error or its own timeout.
HttpRequest Finish(HttpRequest request) {
    while (!request.Done()) Http::Poll(0.01);
    return request;
}

// Polls the client between tries because the awaited request may come from this same thread, and
// would not get out otherwise. With a raw socket as the peer, the poll merely spaces the tries.
HttpExchange NextExchange(HttpListener& listener) {
    for (;; Http::Poll(0.001)) {
        if (auto exchange = listener.Take()) return std::move(*exchange);
    }
}

/// From 127.0.0.1, or another device's address on loopback.
Descriptor Connect(int port, in_addr_t from = INADDR_LOOPBACK) {
    Descriptor peer(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in device{AF_INET, 0, {htonl(from)}}, address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(bind(*peer, reinterpret_cast<const sockaddr*>(&device), sizeof device), 0);
    EXPECT_EQ(connect(*peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return peer;
}

// A failed assertion here leaves just this function, and the calling test goes on. MSG_NOSIGNAL
// turns a write to a connection that the listener has shut into a failed assertion, where SIGPIPE
// would end the whole test program.
void Send(const Descriptor& peer, const std::string& bytes) {
    ASSERT_EQ(send(*peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size());
}

/// Until the peer closes.
std::string ReadAll(const Descriptor& peer) {
    std::string text;
    char bytes[4096];
    // Both an orderly close (0) and a reset (-1) end the loop, so the text is whatever came before
    // either.
    for (ssize_t count; (count = recv(*peer, bytes, sizeof bytes, 0)) > 0;) text.append(bytes, count);
    return text;
}

/// Until exactly that many requests wait to be taken.
void AwaitWaiting(int count) {
    // Gives up after 5000 sleeps of a millisecond, at least five seconds, so that a lost request
    // fails the test and does not hang it.
    for (int i = 0; i < 5000 && HttpListener::Waiting() != count; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(HttpListener::Waiting(), count);
}

/// Counts the requests that come in to the listeners made while it lives, so that a test knows when the last has come,
/// however many of them still wait.
class Arrivals {
public:
    // The count is static, one for all listeners made in a test, so it has to start from zero
    // again here. A second listener in the same test carries on from the first one's number.
    Arrivals() {
        count = 0;
        HttpListener::OnRequest([] { ++count; });
    }
    ~Arrivals() { HttpListener::OnRequest(nullptr); }

    // Only sleeps, so the count is raised on another thread, hence the atomic. The final check is
    // for equality: one call too many by then fails as well as one too few.
    static void Await(int expected) {
        for (int i = 0; i < 5000 && count < expected; ++i) std::this_thread::sleep_for(1ms);
        ASSERT_EQ(count, expected);
    }

private:
    static inline std::atomic<int> count = 0;
};

/// Each waiting request's target, in the order that Take hands them out; each is answered `answer`.
std::vector<std::string> TakeAll(HttpListener& listener, const std::string& answer = "") {
    std::vector<std::string> targets;
    // Stops at the first empty Take, so a request that comes in later is not waited for.
    while (auto exchange = listener.Take()) {
        targets.push_back(exchange->Target());
        exchange->Respond(200, answer);
    }
    return targets;
}

/// The listener's reply to `peer`, with whatever it hands out answered "handed out".
std::string ReplyTo(const Descriptor& peer, HttpListener& listener) {
    // Takes and reads by turns, since the test cannot know whether the listener answers by itself,
    // as with a refusal, or hands the request out first. It ends when the peer's connection
    // closes, or after 2000 rounds of up to a millisecond's wait each.
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        TakeAll(listener, "handed out");
        pollfd readable{*peer, POLLIN};
        if (poll(&readable, 1, 1) == 0) continue;
        char bytes[4096];
        const ssize_t count = recv(*peer, bytes, sizeof bytes, 0);
        if (count <= 0) break;
        text.append(bytes, count);
    }
    return text;
}

/// Whether the listener has shut the connection, within a second.
bool IsShut(const Descriptor& peer) {
    pollfd shut{*peer, POLLIN};
    char byte;
    // A socket polls as readable both for data and for its end, so the recv tells them apart: 1 is
    // a byte sent, which means not shut, while 0 or an error means closed or reset.
    return poll(&shut, 1, 1000) == 1 && recv(*peer, &byte, 1, MSG_DONTWAIT) <= 0;
}

/// Whether the listener has left the connection open so far, and sent nothing on it.
bool IsOpen(const Descriptor& peer) {
    pollfd open{*peer, POLLIN};
    // Does not wait, so it speaks only of this moment. A test must first await some later event,
    // such as a newcomer's request, by which the listener would have shut the connection.
    return poll(&open, 1, 0) == 0;
}

TEST(Http, AnExchangeCarriesTargetBodyStatusAndType) {
    HttpListener listener(0);
    HttpRequest request({.url = UrlOf(listener) + "/a%20b?op=1", .method = "POST", .body = "question"});
    HttpExchange exchange = NextExchange(listener);
    // The target comes as it was sent, with %20 undecoded and the query still attached.
    EXPECT_EQ(exchange.Method() + " " + exchange.Target() + " " + exchange.Body(), "POST /a%20b?op=1 question");
    EXPECT_TRUE(Http::Busy());
    exchange.Respond(404, "answer", "text/html");

    // The answer has been given, but the client sees it only by polling, so until here the request
    // counts as busy.
    request = Finish(std::move(request));
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Status(), 404);
    EXPECT_EQ(request.ContentType(), "text/html");
    EXPECT_EQ(request.BytesExpected(), 6);
    EXPECT_EQ(request.TakeBody(), "answer");
    EXPECT_FALSE(Http::Busy());
}

TEST(Http, AnUnansweredRequestTimesOutOrIsCancelled) {
    const HttpListener deaf(0);
    EXPECT_THAT(Finish(HttpRequest({.url = UrlOf(deaf), .timeout = 0.05})).Error(), HasSubstr("timed out"));
    {
        // Polled once so that it is under way, then destroyed at the end of the block. That has to
        // cancel it, or Busy would still be true below.
        const HttpRequest dropped({.url = UrlOf(deaf)});
        Http::Poll();
    }
    EXPECT_FALSE(Http::Busy());

    BlockingHttp client;
    auto error = std::async(std::launch::async, [&] { return client.Send({.url = UrlOf(deaf)}).Error(); });
    // May run before or after the other thread has entered Send. Either way Send must return as
    // cancelled, so a cancellation that comes early may not be lost.
    client.Cancel();
    EXPECT_EQ(error.get(), "cancelled");
}

TEST(Http, PlainHttpStaysOnThisMachineEvenWhenRedirected) {
    for (const char* url : {"https://example.com/", "http://127.0.0.1:80/", "http://localhost/", "http://[::1]/"}) {
        EXPECT_TRUE(Http::IsAllowed(url)) << url;
    }
    // A loopback address at the front proves nothing: in the second URL it is part of a longer
    // host name, and in the third it is a user name before the real host.
    for (const char* url : {"http://example.com/", "http://127.0.0.1.example.com/", "http://127.0.0.1@example.com/",
                            "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1", ""}) {
        // The error is there without a single Poll, so the refusal comes before anything is sent.
        EXPECT_THAT(HttpRequest({.url = url}).Error(), HasSubstr("only https")) << url;
    }

    const TestWebServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.has_param("to")) response.set_redirect(request.get_param_value("to"));
    });
    // The target is encoded so that it travels as one query value, whatever colons and slashes it
    // holds.
    const auto redirect = [&](const std::string& to) {
        return Finish(HttpRequest({.url = server.Url() + "/?to=" + UrlEncode(to)}));
    };
    // The second request, for /here, has no "to" parameter, so the server leaves its response
    // alone and the chain ends with 200.
    EXPECT_EQ(redirect("/here").Status(), 200);
    EXPECT_NE(redirect("file:///etc/passwd").Error(), "");
    // Connects to this machine, yet is not a loopback address.
    const std::string elsewhere = "http://0.0.0.0" + server.Url().substr(server.Url().rfind(':'));
    // The port is the test server's own, so a client that followed the redirect would reach it and
    // end with 200.
    EXPECT_THAT(redirect(elsewhere).Error(), HasSubstr("only https"));
}

TEST(HttpListener, APortIsHeldOnceAndFreeAgainAtOnce) {
    std::optional<HttpListener> listener(0);
    const int port = listener->Port();
    // The message has to name the port, so that a user can tell which one is taken.
    EXPECT_THAT([&] { HttpListener second(port); }, ThrowsMessage<Error>(HasSubstr(std::to_string(port))));

    HttpRequest last({.url = UrlOf(*listener)});
    NextExchange(*listener).Respond(200, "goodbye");
    // emplace destroys the old listener before it makes the new one on the same port. So the
    // answer given just before must still reach the client although its listener is gone, and the
    // closed connection must not keep the port from being bound again.
    listener.emplace(port);
    EXPECT_EQ(Finish(std::move(last)).Body(), "goodbye");
}

TEST(HttpListener, WithFreePortsALaterListenerGetsTheLastOnesPortWhileItIsFree) {
    HttpListener::UseFreePorts(true);
    std::optional<HttpListener> first(12480);
    // Below the range that the system hands out for port 0 and connections, where no other program takes it.
    EXPECT_GE(first->Port(), 20000);
    EXPECT_LT(first->Port(), 32768);
    // While the first listener lives, the second must get another port. Once both are gone both
    // ports are free, and the next listener gets the second's, as the one used last.
    int last = 0;
    {
        const HttpListener second(12480);
        last = second.Port();
        EXPECT_NE(last, first->Port());
    }
    first.reset();
    EXPECT_EQ(HttpListener(12480).Port(), last);
    // The setting is static and outlasts the listeners, so it is put back for the tests that
    // follow.
    HttpListener::UseFreePorts(false);
}

TEST(HttpListener, SilentAndOversizedPeersHoldUpNobody) {
    const auto start = std::chrono::steady_clock::now();
    // Declared outside the block, so these connections are still open when the listener is
    // destroyed. The time is taken after that, and so covers a shutdown with silent peers too.
    std::list<Descriptor> silent;
    {
        HttpListener listener(0);
        for (int i = 0; i < 100; ++i) silent.push_back(Connect(listener.Port()));
        const HttpOptions oversized{.url = UrlOf(listener), .method = "POST", .body = std::string(70'000, 'x')};
        // Any other outcome will do, be it an error status or a connection cut while the body is
        // still being sent. What matters is that nothing was handed out, which the next line
        // checks.
        EXPECT_NE(Finish(HttpRequest(oversized)).Status(), 200);
        EXPECT_FALSE(listener.Take());

        HttpRequest request({.url = UrlOf(listener)});
        NextExchange(listener);  // dropped unanswered
        EXPECT_EQ(Finish(std::move(request)).Status(), 500);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(HttpListener, AHeadOrABodyIsReadAFewKilobytesAtATime) {
    const struct {
        size_t head, body;
    } cases[] = {{8'000, 0}, {8'000, 50'000}, {100, 10}, {10, 60'000}};
    for (const auto [head, body] : cases) {
        HttpListener listener(0);
        std::string request = fmt::format("POST /a HTTP/1.1\r\nContent-Length: {}\r\n", body);
        // Adds fields until the head has about the wanted size; it may end a few bytes above. The
        // condition also keeps head - request.size() from wrapping below zero. For a head of 10
        // the first two lines are already longer, so no field is added.
        for (int line = 0; request.size() + 4 < head; ++line) {
            request +=
                fmt::format("X-{}: {}\r\n", line, std::string(std::min<size_t>(1000, head - request.size()), 'h'));
        }
        request += "\r\n" + std::string(body, 'b');
        // A running total, so only the difference across this one exchange counts.
        const uint64_t before = detail::SocketReads();
        const Descriptor peer = Connect(listener.Port());
        Send(peer, request);
        HttpExchange exchange = NextExchange(listener);
        EXPECT_EQ(exchange.Body(), std::string(body, 'b'));
        exchange.Respond(200);
        EXPECT_THAT(ReadAll(peer), StartsWith("HTTP/1.1 200"));
        // One read for each 4096 bytes, and eight to spare for short reads and the end. A head of
        // 8,000 and a body of 50,000 make about 58,000 bytes: 14 + 8 = 22 reads at the most, far
        // fewer than reading by the line or the byte would take.
        EXPECT_LE(detail::SocketReads() - before, request.size() / 4096 + 8) << head << " + " << body;
    }
}

// Up to 6 x 70 = 420 connections come in after the phone's. Its request must still wait after
// them, be taken first and be answered in full.
TEST(HttpListener, ADeviceThatFloodsItPushesOutOnlyItsOwnConnections) {
    for (const int devices : {1, 3, 6}) {
        HttpListener listener(0);
        const Descriptor phone = Connect(listener.Port());
        Send(phone, "GET /state HTTP/1.1\r\n\r\n");
        AwaitWaiting(1);
        std::list<Descriptor> flood;
        for (int device = 0; device < devices; ++device) {
            for (int i = 0; i < 70; ++i) flood.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 2 + device));
        }
        // The last of them has come in once its request waits.
        Send(flood.back(), "GET /flood HTTP/1.1\r\n\r\n");
        // Two waiting means the phone's request and the last of the flood, so this also shows that
        // the phone's was not pushed out.
        AwaitWaiting(2);

        HttpExchange asked = *listener.Take();
        ASSERT_EQ(asked.Target(), "/state");
        asked.Respond(200, "for the phone");
        listener.Take()->Respond(200);
        EXPECT_THAT(ReadAll(phone), AllOf(StartsWith("HTTP/1.1 200"), EndsWith("for the phone"))) << devices;
    }
}

TEST(HttpListener, ARequestWhoseConnectionHasGoneIsDroppedUnworked) {
    const Arrivals arrivals;
    HttpListener listener(0);
    // A device posts drawings on more connections than it may hold: each pushes out its oldest, drawing and all.
    std::vector<std::optional<Descriptor>> peers;
    for (int i = 0; i < 40; ++i) {
        peers.emplace_back(Connect(listener.Port(), INADDR_LOOPBACK + 2));
        Send(*peers.back(),
             fmt::format("POST /{} HTTP/1.1\r\nContent-Length: 60000\r\n\r\n{}", i, std::string(60'000, 'd')));
        // Waits for each whole request before the next connection, so that the oldest is the one
        // with the lowest number.
        ASSERT_NO_FATAL_FAILURE(arrivals.Await(i + 1));
    }
    // Of the 40 requests 16 are left, /24 to /39, because those pushed out no longer count as
    // waiting.
    ASSERT_NO_FATAL_FAILURE(AwaitWaiting(16));
    // Then closes some of those it holds, unanswered, and stops sending on another, which still waits for its answer.
    for (int i = 30; i < 40; ++i) peers[i].reset();
    // Ends one direction only. The listener sees the same end of input as from a full close, yet
    // this device can still read its answer, so the request has to stay. Closing /30 to /39 leaves
    // 16 - 10 = 6.
    shutdown(**peers[29], SHUT_WR);
    ASSERT_NO_FATAL_FAILURE(AwaitWaiting(6));
    EXPECT_THAT(TakeAll(listener, "answered"), ElementsAre("/24", "/25", "/26", "/27", "/28", "/29"));
    EXPECT_THAT(ReadAll(*peers[29]), AllOf(StartsWith("HTTP/1.1 200 OK\r\n"), EndsWith("answered")));
}

TEST(HttpListener, EachDeviceWithRequestsWaitingHasItsTurn) {
    const Arrivals arrivals;
    HttpListener listener(0);
    std::list<Descriptor> peers;
    // Each call sends one whole request, so the number of peers is also the number of arrivals to
    // expect. Waiting for it fixes the order in which the requests came. The assertion inside
    // leaves only the lambda, so callers check for a fatal failure themselves.
    const auto ask = [&](in_addr_t device, const std::string& target) {
        peers.push_back(Connect(listener.Port(), device));
        Send(peers.back(), "GET " + target + " HTTP/1.1\r\n\r\n");
        Arrivals::Await(static_cast<int>(peers.size()));
    };
    for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(ask(INADDR_LOOPBACK + 2, fmt::format("/flood{}", i)));
    ASSERT_NO_FATAL_FAILURE(ask(INADDR_LOOPBACK, "/phone0"));
    ASSERT_NO_FATAL_FAILURE(ask(INADDR_LOOPBACK, "/phone1"));
    ASSERT_NO_FATAL_FAILURE(ask(INADDR_LOOPBACK + 3, "/other"));
    // The devices take turns in the order of their first requests: one of each in the first round,
    // then /flood1 and /phone1, and after that the flooding device alone. So /phone0 waits behind
    // one request, not six.
    EXPECT_THAT(TakeAll(listener), ElementsAre("/flood0", "/phone0", "/other", "/flood1", "/phone1", "/flood2",
                                               "/flood3", "/flood4", "/flood5"));
}

TEST(HttpListener, AmongTheDevicesHoldingTheMostTheOneWhoseOldestConnectionIsOldestMakesWay) {
    const Arrivals arrivals;
    HttpListener listener(0);
    std::list<Descriptor> silent;
    for (int device = 0; device < 63; ++device)
        silent.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 10 + device));
    // The lowest address of all, and the newest connection: the 64th.
    const Descriptor phone = Connect(listener.Port(), INADDR_LOOPBACK + 2);
    Send(phone, "GET /state HTTP/1.1\r\n\r\n");
    ASSERT_NO_FATAL_FAILURE(arrivals.Await(1));
    const Descriptor newcomer = Connect(listener.Port(), INADDR_LOOPBACK + 200);
    Send(newcomer, "GET /new HTTP/1.1\r\n\r\n");
    ASSERT_NO_FATAL_FAILURE(arrivals.Await(2));

    EXPECT_THAT(TakeAll(listener, "answered"), ElementsAre("/state", "/new"));
    EXPECT_THAT(ReadAll(phone), EndsWith("answered"));
    // Every device holds one connection, so age decides and the first to connect goes. Choosing by
    // address or by the newest connection would have cost the phone its place.
    EXPECT_TRUE(IsShut(silent.front()));
}

TEST(HttpListener, ConnectionsStillReadingTheirRequestMakeWayBeforeAnyWholeOne) {
    const Arrivals arrivals;
    HttpListener listener(0);
    // The phone's requests are whole and wait, and its device holds the most.
    std::list<Descriptor> phone, greedy, others, newcomers;
    for (int i = 0; i < 5; ++i) {
        phone.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 2));
        Send(phone.back(), fmt::format("GET /state{} HTTP/1.1\r\n\r\n", i));
        ASSERT_NO_FATAL_FAILURE(Arrivals::Await(i + 1));
    }
    // Heads that never end fill the listener: four of one device, then one of each of 55 others.
    for (int i = 0; i < 4; ++i) {
        greedy.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 3));
        Send(greedy.back(), "GET /sl");
    }
    for (int i = 0; i < 55; ++i) {
        others.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 10 + i));
        Send(others.back(), "G");
    }
    // Each newcomer pushes out one still reading: of the device that holds the most of those, the oldest.
    for (int i = 0; i < 5; ++i) newcomers.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 100 + i));
    // Only the last newcomer speaks. Its request waits once the four before it have been let in,
    // so the sixth arrival means that all five have been made room for.
    Send(newcomers.back(), "GET /new HTTP/1.1\r\n\r\n");
    ASSERT_NO_FATAL_FAILURE(Arrivals::Await(6));

    for (const Descriptor& peer : greedy) EXPECT_TRUE(IsShut(peer));
    EXPECT_TRUE(IsShut(others.front()));
    EXPECT_TRUE(IsOpen(*std::next(others.begin())));
    EXPECT_THAT(TakeAll(listener, "answered"),
                UnorderedElementsAre("/state0", "/state1", "/state2", "/state3", "/state4", "/new"));
    for (const Descriptor& peer : phone) EXPECT_THAT(ReadAll(peer), EndsWith("answered"));

    // Nor does a device that floods the listener push out its own whole request.
    HttpListener own(0);
    const Descriptor asked = Connect(own.Port());
    Send(asked, "GET /own HTTP/1.1\r\n\r\n");
    // The same Arrivals counts for both listeners, so this is the seventh request and not the
    // first.
    ASSERT_NO_FATAL_FAILURE(Arrivals::Await(7));
    std::list<Descriptor> flood;
    for (int i = 0; i < 40; ++i) {
        flood.push_back(Connect(own.Port()));
        Send(flood.back(), "GET /fl");
    }
    // Completes the head begun by "GET /fl" to a request for /flood. That connection is the
    // newest, so it is still held, and its arrival shows that the whole flood has come in.
    Send(flood.back(), "ood HTTP/1.1\r\n\r\n");
    ASSERT_NO_FATAL_FAILURE(Arrivals::Await(8));
    EXPECT_THAT(TakeAll(own, "answered"), UnorderedElementsAre("/own", "/flood"));
    EXPECT_THAT(ReadAll(asked), EndsWith("answered"));
}

TEST(HttpListener, ATapUnderWayBesideWholeRequestsOfItsPhoneOutlastsHeadsThatNeverEnd) {
    const Arrivals arrivals;
    HttpListener listener(0);
    // The phone's two polls wait for a frame, and its tap is on its way; then 61 devices fill the listener with heads
    // that never end, each with one, so that the phone holds the most connections and the oldest still reading.
    std::list<Descriptor> phone, heads;
    for (int i = 0; i < 2; ++i) {
        phone.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 2));
        Send(phone.back(), fmt::format("GET /state{} HTTP/1.1\r\n\r\n", i));
        ASSERT_NO_FATAL_FAILURE(Arrivals::Await(i + 1));
    }
    // The list never moves its elements, so the reference stays good.
    const Descriptor& tap = phone.emplace_back(Connect(listener.Port(), INADDR_LOOPBACK + 2));
    // The request line is there but not the empty line that ends the head, so this connection
    // still counts as reading until that is sent below.
    Send(tap, "GET /push?op=1 HTTP/1.1\r\n");
    for (int i = 0; i < 61; ++i) {
        heads.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 10 + i));
        Send(heads.back(), "GET /sl");
    }
    const Descriptor newcomer = Connect(listener.Port(), INADDR_LOOPBACK + 200);
    Send(newcomer, "GET /new HTTP/1.1\r\n\r\n");
    ASSERT_NO_FATAL_FAILURE(Arrivals::Await(3));

    // The phone and the 61 others tie at one connection still reading, and the phone's is the
    // oldest. By age alone the tap would go; the first of the others has to go in its place.
    EXPECT_TRUE(IsShut(heads.front()));
    EXPECT_TRUE(IsOpen(*std::next(heads.begin())));
    EXPECT_TRUE(IsOpen(tap)) << "the tap made way for heads that never end";
    Send(tap, "\r\n");
    ASSERT_NO_FATAL_FAILURE(Arrivals::Await(4));
    EXPECT_THAT(TakeAll(listener, "answered"), UnorderedElementsAre("/state0", "/state1", "/push?op=1", "/new"));
    for (const Descriptor& peer : phone) EXPECT_THAT(ReadAll(peer), EndsWith("answered"));
}

TEST(HttpListener, ADeviceThatSpeaksMayHoldSixConnectionsBeforeThoseStillReadingCount) {
    // Seven connections still reading are one beyond the six allowed, fewer than the two that
    // another device holds, so the others make way. Nine are three beyond, more than two, so the
    // phone does. With ten whole and three reading the six are used up by whole requests, and the
    // three count against one.
    const struct {
        int whole, reading;  // of a phone that has just been answered
        int others, each;    // devices whose heads never end, and how many each holds
        bool phone_makes_way;
    } cases[] = {
        // A page open in three tabs, with its polls on their way or waiting for a frame.
        {0, 3, 30, 2, false},
        {3, 3, 29, 2, false},
        {0, 7, 28, 2, false},
        // Holding more than a browser opens, the phone floods the listener, and pushes out only its own.
        {0, 9, 27, 2, true},
        {0, 15, 49, 1, true},
        {10, 3, 51, 1, true},
    };
    for (const auto [whole, reading, others, each, phone_makes_way] : cases) {
        const Arrivals arrivals;
        HttpListener listener(0);
        const std::string named = fmt::format("{} whole, {} still reading", whole, reading);
        const Descriptor asked = Connect(listener.Port(), INADDR_LOOPBACK + 2);
        Send(asked, "GET /state HTTP/1.1\r\n\r\n");
        // ReplyTo returns once this connection is closed, so the phone has been answered but holds
        // none of the 64 places when the count below begins.
        EXPECT_THAT(ReplyTo(asked, listener), EndsWith("handed out"));
        std::list<Descriptor> waiting, sending, heads;
        for (int i = 0; i < whole; ++i) {
            Send(waiting.emplace_back(Connect(listener.Port(), INADDR_LOOPBACK + 2)), "GET /waits HTTP/1.1\r\n\r\n");
        }
        ASSERT_NO_FATAL_FAILURE(Arrivals::Await(1 + whole));
        // They send nothing at all, and still count as reading their request.
        for (int i = 0; i < reading; ++i) sending.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 2));
        for (int device = 0; device < others; ++device) {
            for (int i = 0; i < each; ++i) {
                heads.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 10 + device));
                Send(heads.back(), "GET /sl");
            }
        }
        // The listener is full.
        for (int filler = whole + reading + others * each; filler < 64; ++filler) {
            heads.push_back(Connect(listener.Port(), INADDR_LOOPBACK + 100 + filler));
        }
        const Descriptor newcomer = Connect(listener.Port(), INADDR_LOOPBACK + 200);
        Send(newcomer, "GET /new HTTP/1.1\r\n\r\n");
        // The phone's first request, the whole ones and the newcomer's.
        ASSERT_NO_FATAL_FAILURE(Arrivals::Await(2 + whole));

        const Descriptor& first_to_go = phone_makes_way ? sending.front() : heads.front();
        EXPECT_TRUE(IsShut(first_to_go)) << named;
        for (const auto* peers : {&waiting, &sending, &heads}) {
            // Compares addresses to pass over the one connection that had to go. The others must
            // be open with nothing sent on them, so exactly one made way.
            for (const Descriptor& peer : *peers) EXPECT_TRUE(&peer == &first_to_go || IsOpen(peer)) << named;
        }
    }
}

TEST(HttpListener, ARequestIsHandedOutOnlyWhileItsDeviceListens) {
    // kCloseOnceAsked: the device stops sending, is asked, and closes before it has acknowledged what it was asked
    // with, as one does whose close is still on its way over the home network when the listener asks.
    enum class End { kClose, kReset, kStopSending, kStopSendingAndAcknowledgeLate, kCloseOnceAsked };
    const struct {
        End end;
        std::chrono::milliseconds before_the_frame;
    } cases[] = {{End::kClose, 0ms},         {End::kClose, 3ms},       {End::kReset, 0ms},
                 {End::kReset, 3ms},         {End::kStopSending, 0ms}, {End::kStopSendingAndAcknowledgeLate, 0ms},
                 {End::kCloseOnceAsked, 0ms}};
    // Counts the listener's calls, a request left or one that may be taken now.
    static std::atomic<int> notices;
    // The callback is needed only while the listener is made and is cleared right after, so that
    // listeners of later tests do not call it. The count is static because the lambda captures
    // nothing.
    HttpListener::OnRequest([] { ++notices; });
    const auto await_notices = [](int count) {
        for (int i = 0; i < 5000 && notices < count; ++i) std::this_thread::sleep_for(1ms);
        return notices >= count;
    };
    HttpListener listener(0);
    HttpListener::OnRequest(nullptr);
    for (const auto [end, before_the_frame] : cases) {
        const bool listens = end == End::kStopSending || end == End::kStopSendingAndAcknowledgeLate;
        int handed_out = 0, answered = 0, told = 0;
        // Ten rounds must tell something. A round that the machine ran too slowly to judge is
        // repeated, within 50 rounds in all.
        for (int i = 0; i < 50 && told < 10; ++i) {
            notices = 0;
            std::optional<Descriptor> peer = Connect(listener.Port());
            const int off = 0;
            if (end == End::kStopSendingAndAcknowledgeLate || end == End::kCloseOnceAsked) {
                // With quick acknowledgements off, the system delays its own, which leaves a time
                // in which the listener has asked and the device has not yet answered.
                setsockopt(**peer, IPPROTO_TCP, TCP_QUICKACK, &off, sizeof off);
            }
            Send(*peer, "GET /a HTTP/1.1\r\n\r\n");
            ASSERT_TRUE(await_notices(1));
            std::optional<HttpExchange> exchange;
            bool tells = true;
            if (end == End::kClose || end == End::kReset) {
                // A linger time of zero makes the close send a reset in place of an orderly end.
                const linger at_once{.l_onoff = 1, .l_linger = 0};
                if (end == End::kReset) setsockopt(**peer, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
                peer.reset();
                // With no wait, Take may come before the listener has noticed the close; with 3
                // ms, it has probably seen it. In neither case may the request be handed out.
                std::this_thread::sleep_for(before_the_frame);
            } else {
                shutdown(**peer, SHUT_WR);
            }
            if (end == End::kCloseOnceAsked) {
                const auto stopped = std::chrono::steady_clock::now();
                // The device becomes readable although nothing has answered its request yet, so
                // what has come is the listener's question.
                pollfd asked{**peer, POLLIN};
                ASSERT_EQ(poll(&asked, 1, 1000), 1) << "the device is not asked whether it listens";
                exchange = listener.Take();
                // The system holds an acknowledgement back for 40 ms: until then the device has said nothing.
                tells = std::chrono::steady_clock::now() - stopped < 30ms;
                peer.reset();
            } else {
                exchange = listener.Take();
            }
            // A device that has only stopped sending may take a moment to say that it still listens, and the
            // listener calls once it has.
            if (!exchange && listens && await_notices(2)) exchange = listener.Take();
            if (exchange) {
                // Adds one only in a round that tells something, as the bool counts as 0 or 1.
                handed_out += tells;
                exchange->Respond(200, "answered");
                if (peer && ReadAll(*peer).ends_with("answered")) answered += tells;
            }
            // Whether it was answered or dropped, the request may not linger, or the next round's
            // Take could get it.
            ASSERT_NO_FATAL_FAILURE(AwaitWaiting(0));
            told += tells;
        }
        const std::string named = fmt::format("{} {}", static_cast<int>(end), before_the_frame.count());
        ASSERT_EQ(told, 10) << named;
        EXPECT_EQ(handed_out, listens ? 10 : 0) << named;
        EXPECT_EQ(answered, listens ? 10 : 0) << named;
    }
}

TEST(HttpListener, ARangeFieldChangesNoAnswer) {
    // No answer is a part of one: a Range field, readable or not, is as none, and the rest of the head is kept.
    for (const char* field : {"Range: bytes=x", "range: bytes=5-2", "RANGE: items=1-2", "Range: bytes=0-3",
                              "Range: bytes=0-1,4-5", "Range: bytes=-3", "Range:"}) {
        HttpListener listener(0);
        const Descriptor peer = Connect(listener.Port());
        // The body holds a Range line of its own, 18 bytes with its line ends, which has to arrive
        // untouched: only the head's fields are to be ignored.
        const std::string body = "\r\nRange: bytes=x\r\n";
        // The field stands on both sides of Content-Length, so losing a neighbour along with
        // either one would cost the body its length.
        Send(peer, fmt::format("POST /push?op=7 HTTP/1.1\r\n{}\r\nContent-Length: {}\r\n{}\r\n\r\n{}", field,
                               body.size(), field, body));
        std::optional<HttpExchange> exchange;
        // Stops early once the listener has replied or shut the connection by itself, so that a
        // refusal is reported below with its text.
        for (int i = 0; i < 2000 && !exchange && IsOpen(peer); ++i, std::this_thread::sleep_for(1ms)) {
            exchange = listener.Take();
        }
        if (!exchange) {
            ADD_FAILURE() << field << " is not handed out: " << ReadAll(peer);
            continue;
        }
        EXPECT_EQ(exchange->Method() + " " + exchange->Target() + " " + exchange->Body(), "POST /push?op=7 " + body)
            << field;
        exchange->Respond(404, "not here, whole");
        EXPECT_THAT(ReadAll(peer), AllOf(StartsWith("HTTP/1.1 404 "), EndsWith("\r\n\r\nnot here, whole"))) << field;
    }
}

TEST(HttpListener, NoAnswerOffersRanges) {
    // No answer is a part of one, whatever the method and the status, so none says that a part may be asked for.
    const struct {
        const char* method;
        int status;
    } cases[] = {{"HEAD", 200}, {"HEAD", 404}, {"HEAD", 405}, {"GET", 200}, {"GET", 404}, {"POST", 405}};
    for (const auto [method, status] : cases) {
        HttpListener listener(0);
        const Descriptor peer = Connect(listener.Port());
        Send(peer, fmt::format("{} /state HTTP/1.1\r\nRange: bytes=0-1\r\n\r\n", method));
        HttpExchange exchange = NextExchange(listener);
        if (status == 405) {
            exchange.RefuseMethod("GET");
        } else {
            exchange.Respond(status, "whole");
        }
        std::string reply = ReadAll(peer);
        EXPECT_THAT(reply, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << method;
        // Field names are case-insensitive, so the search is made in lower case. The status line
        // is checked before this, while it still reads HTTP in capitals.
        std::ranges::transform(reply, reply.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_THAT(reply, Not(HasSubstr("accept-ranges"))) << method << " " << status << ": " << reply;
    }
}

TEST(HttpListener, AHeadBeyondWhatABrowserSendsIsRefusedUnread) {
    // The pairs stand on either side of the two limits: 8192 bytes pass and 8193 do not, 100
    // fields pass and 101 do not.
    const struct {
        size_t bytes, fields;
        bool refused;
    } cases[] = {{8192, 10, false}, {8193, 10, true}, {1000, 100, false}, {1000, 101, true}, {60'000, 5000, true}};
    for (const auto [bytes, fields, refused] : cases) {
        HttpListener listener(0);
        std::string head = "GET /a HTTP/1.1\r\n";
        for (size_t field = 0; field < fields; ++field) head += fmt::format("X-{}: \r\n", field);
        // Pads the first field's value to the exact size, leaving 2 bytes for the empty line. For
        // 8192 bytes and 10 fields, the first line has 17 bytes and the fields 7 each, 87 in all,
        // so 8103 are added: 87 + 8103 + 2 = 8192.
        head.insert(head.find(": ") + 2, std::string(bytes - head.size() - 2, 'h'));
        head += "\r\n";
        ASSERT_EQ(head.size(), bytes);

        const uint64_t before = detail::SocketReads();
        const Descriptor peer = Connect(listener.Port());
        Send(peer, head);
        const std::string reply = ReplyTo(peer, listener);
        if (refused) {
            EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 431"), Not(HasSubstr("handed out"))))
                << bytes << " " << fields;
            // Holds for the head of 60,000 bytes as well, which would take 15 reads of 4096 bytes,
            // so the listener has to stop reading once a limit is passed.
            EXPECT_LE(detail::SocketReads() - before, 3) << bytes << " " << fields;
        } else {
            EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 200"), EndsWith("handed out"))) << bytes << " " << fields;
        }
    }
}

TEST(HttpListener, OnlyTheMethodsOfHttpAreHandedOut) {
    const struct {
        const char* method;
        int status;  // 0: handed out
    } cases[] = {
        {"GET", 0},   {"HEAD", 0},  {"POST", 0},   {"PUT", 0},   {"DELETE", 0}, {"CONNECT", 0}, {"OPTIONS", 0},
        {"TRACE", 0}, {"PATCH", 0}, {"BREW", 501}, {"get", 501}, {"PRI", 501},  {"G@T", 400},   {"", 400},
    };
    // A well-formed but unknown method gets 501, and "get" is one of these because methods are
    // case-sensitive. One that is no valid token, by a stray character or by being empty, gets
    // 400.
    for (const auto [method, status] : cases) {
        HttpListener listener(0);
        const Descriptor peer = Connect(listener.Port());
        Send(peer, fmt::format("{} /a HTTP/1.1\r\n\r\n", method));
        const std::string reply = ReplyTo(peer, listener);
        if (status == 0) {
            // An answer to HEAD carries no body, so there the status alone shows that it was
            // handed out. The sv literal makes this a comparison of text and not of pointers.
            EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 200"), EndsWith(method == "HEAD"sv ? "" : "handed out")))
                << method;
        } else {
            EXPECT_THAT(reply, AllOf(StartsWith(fmt::format("HTTP/1.1 {}", status)), Not(HasSubstr("handed out"))))
                << method;
        }
    }
}

TEST(Url, QueriesAreDecodedInOrder) {
    // The plus becomes a space while %2B becomes a plus, broken escapes stay as they are, and the
    // last "op" is left out because it has no equals sign.
    EXPECT_THAT(QueryValues("/push?op=3&other=1&op=a+b%2B&op=%zz%4&op", "op"), ElementsAre("3", "a b+", "%zz%4"));
    EXPECT_EQ(UrlEncode("五 &-"), "%E4%BA%94%20%26-");
}

// Taking the last element needs a list that is not empty, so loopback must be there even on a
// machine without a network.
TEST(OwnAddresses, LoopbackComesLast) { EXPECT_THAT(OwnAddresses().back(), StartsWith("127.")); }

}  // namespace
}  // namespace engine
