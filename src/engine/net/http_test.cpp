#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <future>
#include <list>
#include <thread>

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

std::string UrlOf(const HttpListener& listener) { return fmt::format("http://127.0.0.1:{}", listener.Port()); }

HttpRequest Finish(HttpRequest request) {
    while (!request.Done()) Http::Poll(0.01);
    return request;
}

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

void Send(const Descriptor& peer, const std::string& bytes) {
    ASSERT_EQ(send(*peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size());
}

/// Until the peer closes.
std::string ReadAll(const Descriptor& peer) {
    std::string text;
    char bytes[4096];
    for (ssize_t count; (count = recv(*peer, bytes, sizeof bytes, 0)) > 0;) text.append(bytes, count);
    return text;
}

void AwaitWaiting(int count) {
    for (int i = 0; i < 5000 && HttpListener::Waiting() < count; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(HttpListener::Waiting(), count);
}

TEST(Http, AnExchangeCarriesTargetBodyStatusAndType) {
    HttpListener listener(0);
    HttpRequest request({.url = UrlOf(listener) + "/a%20b?op=1", .method = "POST", .body = "question"});
    HttpExchange exchange = NextExchange(listener);
    EXPECT_EQ(exchange.Method() + " " + exchange.Target() + " " + exchange.Body(), "POST /a%20b?op=1 question");
    EXPECT_TRUE(Http::Busy());
    exchange.Respond(404, "answer", "text/html");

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
        const HttpRequest dropped({.url = UrlOf(deaf)});
        Http::Poll();
    }
    EXPECT_FALSE(Http::Busy());

    BlockingHttp client;
    auto error = std::async(std::launch::async, [&] { return client.Send({.url = UrlOf(deaf)}).Error(); });
    client.Cancel();
    EXPECT_EQ(error.get(), "cancelled");
}

TEST(Http, PlainHttpStaysOnThisMachineEvenWhenRedirected) {
    for (const char* url : {"https://example.com/", "http://127.0.0.1:80/", "http://localhost/", "http://[::1]/"}) {
        EXPECT_TRUE(Http::IsAllowed(url)) << url;
    }
    for (const char* url : {"http://example.com/", "http://127.0.0.1.example.com/", "http://127.0.0.1@example.com/",
                            "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1", ""}) {
        EXPECT_THAT(HttpRequest({.url = url}).Error(), HasSubstr("only https")) << url;
    }

    const TestWebServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.has_param("to")) response.set_redirect(request.get_param_value("to"));
    });
    const auto redirect = [&](const std::string& to) {
        return Finish(HttpRequest({.url = server.Url() + "/?to=" + UrlEncode(to)}));
    };
    EXPECT_EQ(redirect("/here").Status(), 200);
    EXPECT_NE(redirect("file:///etc/passwd").Error(), "");
    // Connects to this machine, yet is not a loopback address.
    const std::string elsewhere = "http://0.0.0.0" + server.Url().substr(server.Url().rfind(':'));
    EXPECT_THAT(redirect(elsewhere).Error(), HasSubstr("only https"));
}

TEST(HttpListener, APortIsHeldOnceAndFreeAgainAtOnce) {
    std::optional<HttpListener> listener(0);
    const int port = listener->Port();
    EXPECT_THAT([&] { HttpListener second(port); }, ThrowsMessage<Error>(HasSubstr(std::to_string(port))));

    HttpRequest last({.url = UrlOf(*listener)});
    NextExchange(*listener).Respond(200, "goodbye");
    listener.emplace(port);
    EXPECT_EQ(Finish(std::move(last)).Body(), "goodbye");
}

TEST(HttpListener, WithFreePortsALaterListenerGetsTheLastOnesPortWhileItIsFree) {
    HttpListener::UseFreePorts(true);
    std::optional<HttpListener> first(12480);
    int last = 0;
    {
        const HttpListener second(12480);
        last = second.Port();
        EXPECT_NE(last, first->Port());
    }
    first.reset();
    EXPECT_EQ(HttpListener(12480).Port(), last);
    HttpListener::UseFreePorts(false);
}

TEST(HttpListener, SilentAndOversizedPeersHoldUpNobody) {
    const auto start = std::chrono::steady_clock::now();
    std::list<Descriptor> silent;
    {
        HttpListener listener(0);
        for (int i = 0; i < 100; ++i) silent.push_back(Connect(listener.Port()));
        const HttpOptions oversized{.url = UrlOf(listener), .method = "POST", .body = std::string(70'000, 'x')};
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
    } cases[] = {{49'800, 0}, {30'000, 30'000}, {100, 10}, {10, 60'000}};
    for (const auto [head, body] : cases) {
        HttpListener listener(0);
        std::string request = fmt::format("POST /a HTTP/1.1\r\nContent-Length: {}\r\n", body);
        for (int line = 0; request.size() + 4 < head; ++line) {
            request +=
                fmt::format("X-{}: {}\r\n", line, std::string(std::min<size_t>(1000, head - request.size()), 'h'));
        }
        request += "\r\n" + std::string(body, 'b');
        const uint64_t before = detail::SocketReads();
        const Descriptor peer = Connect(listener.Port());
        Send(peer, request);
        HttpExchange exchange = NextExchange(listener);
        EXPECT_EQ(exchange.Body(), std::string(body, 'b'));
        exchange.Respond(200);
        EXPECT_THAT(ReadAll(peer), StartsWith("HTTP/1.1 200"));
        EXPECT_LE(detail::SocketReads() - before, request.size() / 4096 + 8) << head << " + " << body;
    }
}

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
        AwaitWaiting(2);

        HttpExchange asked = *listener.Take();
        ASSERT_EQ(asked.Target(), "/state");
        asked.Respond(200, "for the phone");
        listener.Take()->Respond(200);
        EXPECT_THAT(ReadAll(phone), AllOf(StartsWith("HTTP/1.1 200"), EndsWith("for the phone"))) << devices;
    }
}

TEST(Url, QueriesAreDecodedInOrder) {
    EXPECT_THAT(QueryValues("/push?op=3&other=1&op=a+b%2B&op=%zz%4&op", "op"), ElementsAre("3", "a b+", "%zz%4"));
    EXPECT_EQ(UrlEncode("五 &-"), "%E4%BA%94%20%26-");
}

TEST(OwnAddresses, LoopbackComesLast) { EXPECT_THAT(OwnAddresses().back(), StartsWith("127.")); }

}  // namespace
}  // namespace engine
