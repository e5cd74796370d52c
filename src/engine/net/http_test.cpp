#include "engine/net/http.h"

#include <gmock/gmock.h>

#include <future>
#include <list>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/net/addresses.h"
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

Descriptor Connect(int port) {
    Descriptor peer(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(*peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return peer;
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

TEST(Url, QueriesAreDecodedInOrder) {
    EXPECT_THAT(QueryValues("/push?op=3&other=1&op=a+b%2B&op=%zz%4&op", "op"), ElementsAre("3", "a b+", "%zz%4"));
    EXPECT_EQ(UrlEncode("五 &-"), "%E4%BA%94%20%26-");
}

TEST(OwnAddresses, LoopbackComesLast) { EXPECT_THAT(OwnAddresses().back(), StartsWith("127.")); }

}  // namespace
}  // namespace engine
