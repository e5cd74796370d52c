// The running server, over real sockets.
#include "server/server.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/net/addresses.h"
#include "server/listener.h"
#include "server/message.h"
#include "server/phone_origin.h"
#include "server/testing/scan_qr.h"

namespace littlesums {
namespace {

using namespace std::chrono_literals;
using httplib::Client;
using nlohmann::json;
using testing::HasSubstr;

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// Each test gets a fresh folder and may change `options` until it constructs its server. The
// servers are locals of the test bodies, so they stop before the folder they use goes away.
class ServerTest : public testing::Test {
protected:
    // Runs after `folder` and `options` are initialized, though they stand further down. Each
    // digit equals its own offset in the file, so a served range can be read off its text.
    ServerTest() { engine::WriteFile(folder / "content/ott/v2/digits.ab", "0123456789"); }

    /// Typed as a form, which is how a body without a type leaves the app's HTTP client.
    static std::string Post(Client& client, const char* path, const json& body) {
        // A missing reply becomes an exception that names the path. The status is not looked at:
        // the body of a refusal is returned like that of a success, so callers must check what
        // they get.
        const auto reply = client.Post(path, body.dump(), "application/x-www-form-urlencoded");
        return reply ? reply->body : throw engine::Error("no reply to {}", path);
    }

    // `code` is the server's JSON as it came, sent back whole to ask for the QR image and later
    // for the result. `link` is what a phone reads from the image, and `page` is the part of it
    // from "/confirm/" on.
    struct Qr {
        json code;
        std::string link, page;
    };
    // Goes the TV's way: ask for a code, post it to the proxy, and scan the body that comes back.
    // A link without "/confirm/" makes substr throw, so a wrong code ends the test here.
    static Qr ShowQr(Client& tv) {
        const json code = json::parse(tv.Post("/ott/v1/get_wxpublic_code")->body);
        const std::string link = ScanQr(Post(tv, "/ott/v1/proxy", code));
        return {code, link, link.substr(link.find("/confirm/"))};
    }

    // Must stay above `options`, whose initializer builds both paths from it.
    engine::TempFolder folder;
    ServerOptions options{.data_folder = folder / "data", .content_folder = folder / "content"};
};

// The first server stores an account, a token, a value and a phone's cookie; the second opens the
// same data folder and must know them all.
TEST_F(ServerTest, ALoginItsStarsAndThePhoneOutliveARestart) {
    httplib::Headers cookie;
    const auto log_in = [&](Client& tv) {
        const Qr qr = ShowQr(tv);
        // The phone confirms by posting to the page, on the port in the link rather than the TV's.
        // `cookie` is empty at the first login; at the second it holds what the first reply set,
        // which is how the server knows the phone again.
        const auto page = Client("127.0.0.1", PortOf(qr.link)).Post(qr.page, cookie, "", "text/plain");
        cookie = {{"Cookie", page->get_header_value("Set-Cookie")}};
        return json::parse(Post(tv, "/ott/v1/get_wxpublic_code_result", qr.code));
    };
    // One object serves for both writing and reading the value; only its session token is replaced
    // after the restart.
    json login, stars = {{"app_tag", "KAT1"}, {"key", "stars"}, {"data", std::string(20'000, '3')}};
    {
        // The inner scope ends this server before the next one opens the same folder. With port 0
        // the next may get another port, hence the new client below.
        const Server server(options);
        Client tv(server.Url());
        login = log_in(tv);
        stars["session_token"] = login["session_token"];
        Post(tv, "/ott/v1/set_key_data", stars);
    }
    const Server server(options);
    Client tv(server.Url());
    // The stored login is sent back as the request, so its token alone must be enough for a new
    // session, with no phone involved.
    stars["session_token"] = json::parse(Post(tv, "/ott/v1/login", login))["session_token"];
    EXPECT_EQ(Post(tv, "/ott/v1/get_key_data", stars), stars["data"].get<std::string>());
    // A second confirmation with the kept cookie must lead to the same account, not make a new
    // one.
    EXPECT_EQ(log_in(tv)["account_id"], login["account_id"]);
}

TEST_F(ServerTest, TheLanGetsOnlyTheConfirmationPage) {
    const Server server(options);
    Client tv(server.Url());
    const Qr qr = ShowQr(tv);
    // Another address of this machine, as a phone would use.
    EXPECT_FALSE(Client("127.0.0.2", PortOf(server.Url())).Get(qr.page));
    // Without a certificate the list holds the loopback address alone, although the confirmation
    // page can be reached at others.
    EXPECT_EQ(server.Urls(), std::vector{server.Url()}) << "the log names where the TVs reach it";
    // The link carries a port of its own. That listener answers on other addresses too, but knows
    // only the page: content and the TV's requests get 404 there.
    Client phone("127.0.0.2", PortOf(qr.link));
    EXPECT_THAT(phone.Get(qr.page)->body, HasSubstr("确认登录"));
    EXPECT_EQ(phone.Get("/content/ott/v2/digits.ab")->status, 404);
    EXPECT_EQ(phone.Post("/ott/v1/get_wxpublic_code")->status, 404);
}

TEST_F(ServerTest, ServesByteRanges) {
    const Server server(options);
    Client tv(server.Url());
    EXPECT_EQ(tv.Get("/content/ott/v2/digits.ab")->body, "0123456789");
    // For the ten bytes, "8-99" is cut at the last byte, "-3" means the last three and so starts
    // at 10 - 3 = 7, and "10-" starts past the end and gets 416. Several ranges at once are
    // answered with the whole file and a plain 200.
    const std::tuple<std::string, int, const char*, const char*> cases[] = {
        {"0-", 206, "0123456789", "bytes 0-9/10"}, {"4-", 206, "456789", "bytes 4-9/10"},
        {"2-3", 206, "23", "bytes 2-3/10"},        {"8-99", 206, "89", "bytes 8-9/10"},
        {"-3", 206, "789", "bytes 7-9/10"},        {"10-", 416, "", "bytes */10"},
        {"0-1,4-5", 200, "0123456789", ""},
    };
    for (const auto& [range, status, body, content_range] : cases) {
        SCOPED_TRACE(range);
        const auto reply = tv.Get("/content/ott/v2/digits.ab", {{"Range", "bytes=" + range}});
        EXPECT_EQ(reply->status, status);
        EXPECT_EQ(reply->body, body);
        // A missing header reads as an empty string, so the last case also checks that a whole
        // reply carries no Content-Range.
        EXPECT_EQ(reply->get_header_value("Content-Range"), content_range);
    }
}

TEST_F(ServerTest, PointsToAnotherHostOfTheContent) {
    options.content_url = "https://files.example/sums";
    const Server server(options);
    Client tv(server.Url());
    // The quotes in the expected text show that the address is a complete JSON string, with one
    // slash between the host's folder and the asset path.
    EXPECT_THAT(Post(tv, "/ott/v2/get_asset_info2", {{"asset_path", "ott/v2/digits.ab"}}),
                HasSubstr("\"https://files.example/sums/ott/v2/digits.ab\""));
}

TEST_F(ServerTest, RefusesAnOversizedBodyEvenWhenCompressed) {
    // Five MiB of spaces shrink to very little when packed, so a limit on the received bytes alone
    // would let the second round through; the unpacked size has to count.
    const Server server(options);
    for (const bool compress : {false, true}) {
        Client tv(server.Url());
        tv.set_compress(compress);
        EXPECT_EQ(tv.Post("/ott/v1/login", std::string(5 << 20, ' '), "application/json")->status, 413);
    }
}

TEST_F(ServerTest, StopsAtOnceDespiteIdleAndStalledClients) {
    // Grows the file to 200 MiB, far more than the socket buffers take, so the server still has
    // most of it to send when it is told to stop.
    std::filesystem::resize_file(folder / "content/ott/v2/digits.ab", 200 << 20);
    std::optional<Server> server(options);
    Client idle(server->Url()), paused(server->Url());
    // The connection stays open after this reply, which leaves the server with a client that sends
    // nothing. Any status will do.
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get("/"));

    // Starts far above the limit, so the test fails if the download never calls back.
    std::chrono::steady_clock::duration stopping = 1h;
    // The server is destroyed from inside the download's callback, while this client reads nothing
    // more. Returning false then ends the download, so the callback does not run again on the
    // destroyed server.
    paused.Get("/content/ott/v2/digits.ab", [&](const char*, size_t) {
        std::this_thread::sleep_for(50ms);  // Until the server has filled the socket.
        const auto start = std::chrono::steady_clock::now();
        server.reset();
        stopping = std::chrono::steady_clock::now() - start;
        return false;
    });
    EXPECT_LT(stopping, 2s);
}

/// A plain connection to this machine.
engine::Descriptor Connect(int port) {
    // Marked to close on exec so that a child process does not inherit the test's end; only the
    // server's handling of its own sockets then matters.
    engine::Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(*socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw engine::Error("cannot connect to port {}", port);
    }
    return socket;
}

void SendText(const engine::Descriptor& socket, std::string_view text) {
    // Several tests write to connections that the server may have closed. MSG_NOSIGNAL turns that
    // into an error instead of a SIGPIPE that would end the process, and the error is ignored
    // because the tests judge by what they read.
    send(*socket, text.data(), text.size(), MSG_NOSIGNAL);
}

/// All that comes back before the server closes the connection, or within a second.
std::string ReadAll(const engine::Descriptor& socket) {
    std::string text;
    char bytes[4096];
    pollfd wait{*socket, POLLIN, 0};
    // The second starts anew with each wait, so it measures silence, not the whole reply. The text
    // alone does not tell whether the connection closed or just went quiet; `Ended` does.
    while (poll(&wait, 1, 1000) > 0) {
        const ssize_t count = recv(*socket, bytes, sizeof bytes, 0);
        if (count <= 0) break;
        text.append(bytes, count);
    }
    return text;
}

// Eighty slow connections must neither delay ordinary clients on either port nor outlast the time
// allowed for a request, however steadily they send.
TEST_F(ServerTest, SlowClientsHoldUpNoOne) {
    const Server server(options);
    Client tv(server.Url());
    // Fetched before the slow clients connect, so that the timed part below needs only small
    // requests.
    const Qr qr = ShowQr(tv);
    Client phone("127.0.0.1", PortOf(qr.link));

    // Forty on each port: half send their head a line at a time, half their body a byte at a time.
    using Clock = std::chrono::steady_clock;
    // `closed` stays at the clock's zero point while the connection is open; the loops below use
    // that as their mark.
    struct Slow {
        engine::Descriptor socket;
        Clock::time_point first_byte, closed;
    };
    std::vector<Slow> slow;
    for (const int port : {PortOf(server.Url()), PortOf(qr.link)}) {
        for (int i = 0; i < 40; ++i) {
            slow.push_back({Connect(port), Clock::now(), {}});
            // Odd ones stop after the request line and continue with header lines; even ones have
            // a complete head and one byte of the 99 they promise.
            SendText(slow.back().socket, i % 2 ? "POST /ott/v1/login HTTP/1.1\r\n"
                                               : "POST /ott/v1/login HTTP/1.1\r\nContent-Length: 99\r\n\r\n{");
        }
    }
    std::atomic<bool> dribbling = true;
    std::thread dribble([&] {
        const auto start = Clock::now();
        // Round n sends at about 2n seconds, and no round begins after ten. The few bytes added by
        // then come nowhere near 99, so no body is ever completed.
        for (int round = 1; dribbling && Clock::now() - start < 10s; ++round) {
            // Each sends one more line or byte every two seconds, and the server's closing is noted when it comes.
            while (dribbling && Clock::now() - start < round * 2s) {
                std::vector<pollfd> waits;
                for (const Slow& client : slow) waits.push_back({*client.socket, POLLIN, 0});
                if (poll(waits.data(), waits.size(), 50) <= 0) continue;
                for (size_t i = 0; i < slow.size(); ++i) {
                    // A closed socket reports an event at every poll, so only the first time is
                    // kept.
                    if (waits[i].revents && slow[i].closed == Clock::time_point()) slow[i].closed = Clock::now();
                }
            }
            bool all_closed = true;
            for (size_t i = 0; i < slow.size(); ++i) {
                if (slow[i].closed != Clock::time_point()) continue;
                all_closed = false;
                // `i` now runs over both ports, but forty is even, so odd still means the same
                // kind as when the connection was made.
                SendText(slow[i].socket, i % 2 ? fmt::format("X-Slow: {}\r\n", round) : " ");
            }
            if (all_closed) break;
        }
    });

    // Three rounds, two seconds apart, fall into the time when the slow clients are sending. Each
    // asks both ports and must finish within a second.
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        EXPECT_TRUE(tv.Post("/ott/v1/get_wxpublic_code"));
        EXPECT_EQ(phone.Get(qr.page)->status, 200);
        EXPECT_LT(Clock::now() - start, 1s);
        std::this_thread::sleep_for(2s);
    }
    dribble.join();
    dribbling = false;
    for (const Slow& client : slow) {
        ASSERT_NE(client.closed, Clock::time_point()) << "still open";
        // The limit counts from the start of the request and not from the last byte, or a steady
        // trickle could hold a connection forever. The extra second allows for polling and
        // scheduling.
        EXPECT_LT(client.closed - client.first_byte, server::ConnectionLimits{}.request_time + 1s);
    }
}

/// What a client sees within `wait` on its socket: true when the server answered or ended the connection.
bool HearsBack(const engine::Descriptor& socket, std::chrono::milliseconds wait) {
    // Poll also reports a hang-up or an error, and takes no bytes, so `Ended` can look at the same
    // socket afterwards.
    pollfd ready{*socket, POLLIN, 0};
    return poll(&ready, 1, static_cast<int>(wait.count())) > 0;
}

bool Ended(const engine::Descriptor& socket) {
    char byte = 0;
    // Zero is an orderly close, and an error other than "nothing yet" is a reset. A waiting byte
    // is consumed and gives false, so replies must be read first.
    const ssize_t got = recv(*socket, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST_F(ServerTest, AConnectionItClosesEndsThoughAChildProcessHoldsItsSocket) {
    // The app starts programs of its own; each gets a copy of every socket not marked to close on exec.
    std::optional<Server> server(options);
    const int port = PortOf(server->Url());
    const auto kept = Connect(port), closing = Connect(port);
    SendText(kept, "GET /content/ott/v2/digits.ab HTTP/1.1\r\n\r\n");
    SendText(closing, "GET /content/ott/v2/digits.ab HTTP/1.1\r\n\r\n");
    // Both replies have to arrive before the child starts: only then are the server's accepted
    // sockets sure to exist and be open to inheriting. The connections stay open, so each read
    // ends after a second of silence.
    ASSERT_THAT(ReadAll(kept), HasSubstr("0123456789"));
    ASSERT_THAT(ReadAll(closing), HasSubstr("0123456789"));
    pid_t child = 0;
    const char* const sleep[] = {"sleep", "60", nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, const_cast<char* const*>(sleep), environ), 0);
    // Ends and collects the child even when an ASSERT leaves the test early; otherwise it would
    // run on for up to a minute.
    struct Reap {
        pid_t child;
        ~Reap() {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    } reap{child};

    // Asked to close after its reply, the server does so.
    SendText(closing, "GET /content/ott/v2/digits.ab HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(ReadAll(closing), HasSubstr("0123456789"));
    EXPECT_TRUE(Ended(closing)) << "still open after Connection: close";

    // Idle too long, the connection is closed; a client that sends on it regardless sees that, not silence.
    std::this_thread::sleep_for(server::ConnectionLimits{}.idle_time + 500ms);
    SendText(kept, "GET /content/ott/v2/digits.ab HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(HearsBack(kept, 2s)) << "a request on an idle connection went unanswered";
    EXPECT_TRUE(Ended(kept));

    // A server that has stopped takes no more connections.
    server.reset();
    // A listening socket inherited by the child would still let the kernel complete this
    // connection, although nobody would answer it.
    EXPECT_THROW(Connect(port), engine::Error);
}

TEST_F(ServerTest, ARequestMayComeInPartsOrWithOthers) {
    const Server server(options);
    // No account exists in the fresh folder, so a login that was put together correctly gets 401
    // and "wrong token", while a garbled one would not reach that check.
    const std::string login = R"({"account_id":1,"token":"t"})";
    // The chunked login is cut into 5 bytes and the remaining 23, written as hexadecimal 17. The
    // oversized chunk must be refused on its announced size, as its bytes never come.
    const std::tuple<std::string, std::vector<std::string>> cases[] = {
        {"GET /content/ott/v2/digits.ab HTTP/1.1\r\n\r\nGET /content/ott/v2/digits.ab HTTP/1.1\r\nConnection: "
         "close\r\n\r\n",
         {"HTTP/1.1 200", "0123456789", "HTTP/1.1 200", "0123456789"}},
        {fmt::format("POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                     "5\r\n{}\r\n{:x}\r\n{}\r\n0\r\n\r\n",
                     login.substr(0, 5), login.size() - 5, login.substr(5)),
         {"HTTP/1.1 401", "wrong token"}},
        {fmt::format("POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n", 5 << 20),
         {"HTTP/1.1 413"}},
        {"POST /ott/v1/login HTTP/1.1\r\nContent-Length: 2x\r\n\r\n{}", {"HTTP/1.1 400"}},
        {"POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", {"HTTP/1.1 400"}},
        {"POST /ott/v1/login HTTP/1.1\r\n" + std::string(100'000, 'X') + "\r\n\r\n", {"HTTP/1.1 400"}},
    };
    for (const auto& [request, replies] : cases) {
        // Each request goes out whole and then seven bytes at a time, which splits line ends,
        // headers and chunk sizes at odd places.
        for (const size_t piece : {request.size(), size_t{7}}) {
            SCOPED_TRACE(fmt::format("{} in pieces of {}", request.substr(0, 60), piece));
            const auto socket = Connect(PortOf(server.Url()));
            const int on = 1;
            // Sends small pieces at once instead of letting the kernel gather them.
            setsockopt(*socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            for (size_t at = 0; at < request.size(); at += piece) SendText(socket, request.substr(at, piece));
            const std::string reply = ReadAll(socket);
            size_t at = 0;
            for (const std::string& part : replies) {
                // The search goes on from the previous match, so the parts must come in order: the
                // second "HTTP/1.1 200" is looked for from the first reply's digits on and can
                // only be found in the second reply.
                at = reply.find(part, at);
                ASSERT_NE(at, reply.npos) << part << " in " << reply;
            }
        }
    }

    // A client that waits to be told to send its body.
    const auto socket = Connect(PortOf(server.Url()));
    SendText(socket, fmt::format("POST /ott/v1/login HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: {}\r\n"
                                 "Connection: close\r\n\r\n",
                                 login.size()));
    char told[64] = "";
    // One byte less than the buffer, which starts zeroed, keeps the text terminated. The exact
    // comparison shows that nothing but the interim reply comes before the body.
    ASSERT_GT(recv(*socket, told, sizeof told - 1, 0), 0);
    EXPECT_EQ(std::string(told), "HTTP/1.1 100 Continue\r\n\r\n");
    SendText(socket, login);
    const std::string reply = ReadAll(socket);
    EXPECT_THAT(reply, HasSubstr("HTTP/1.1 401"));
    EXPECT_THAT(reply, testing::Not(HasSubstr("100 Continue")));
}

TEST_F(ServerTest, ManyBigRequestsAtOnceCannotFillTheMemory) {
    const Server server(options);
    // Each sends all but the last byte of a 4 MB body; together they would hold 68 MB.
    const std::string head = "POST /tracer/v1/upload2_h HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n";
    std::vector<engine::Descriptor> big;
    // Without its last byte no request can finish, so the server has to hold on to the bodies it
    // has accepted.
    for (int i = 0; i < 17; ++i) {
        big.push_back(Connect(PortOf(server.Url())));
        SendText(big.back(), head + std::string(3'999'999, ' '));
    }
    // The one whose bytes the server reads last is refused; it may see the 503 or only the end of the connection.
    // The server reads them on several threads, so that may be any of them.
    std::vector<pollfd> waits;
    for (const auto& socket : big) waits.push_back({*socket, POLLIN, 0});
    ASSERT_GT(poll(waits.data(), waits.size(), 2000), 0) << "all still wait for their last byte";
    // `waits` and `big` have the same order, so the position found in one picks the socket in the
    // other.
    const auto refused = std::ranges::find_if(waits, [](const pollfd& wait) { return wait.revents != 0; });
    const engine::Descriptor& socket = big[refused - waits.begin()];
    const std::string reply = ReadAll(socket);
    EXPECT_TRUE(reply.empty() || reply.starts_with("HTTP/1.1 503")) << reply;
    char byte = 0;
    const ssize_t more = recv(*socket, &byte, 1, MSG_DONTWAIT);
    EXPECT_TRUE(more == 0 || (more < 0 && errno != EAGAIN)) << "still open";
    Client tv(server.Url());
    // The other big requests are still unfinished and open, and a small one must be answered all
    // the same.
    EXPECT_EQ(tv.Get("/content/ott/v2/digits.ab")->body, "0123456789");
}

TEST_F(ServerTest, ServesHttpsOnEveryIpv4AddressWithACertificate) {
    options.cert_file = folder / "cert.pem";
    options.key_file = folder / "key.pem";
    // Missing certificate files must make construction fail rather than fall back to plain HTTP.
    EXPECT_THROW(Server{options}, engine::Error) << "the files do not exist yet";
    const std::string make = fmt::format(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=tv "
        "-addext subjectAltName=IP:127.0.0.2 -out '{}' -keyout '{}' 2> /dev/null",
        options.cert_file, options.key_file);
    ASSERT_EQ(std::system(make.c_str()), 0);

    const Server server(options);
    const std::string origin = fmt::format("https://127.0.0.2:{}", PortOf(server.Url()));
    Client tv(origin);
    tv.set_ca_cert_path(options.cert_file);
    const auto addresses = engine::OwnAddresses();
    // What the log names: each of the machine's addresses, and each answers.
    ASSERT_EQ(server.Urls().size(), std::max<size_t>(addresses.size(), 1));
    for (size_t i = 0; i < addresses.size(); ++i) {
        const std::string url = server.Urls()[i];
        EXPECT_EQ(url, fmt::format("https://{}:{}", addresses[i], PortOf(server.Url())));
        Client client(url);
        // The certificate does not name these addresses; the loop checks only that each one
        // answers.
        client.enable_server_certificate_verification(false);
        const auto reply = client.Get("/content/ott/v2/digits.ab");
        EXPECT_TRUE(reply && reply->body == "0123456789") << url;
    }
    // With no address but loopback there is no link to show, so a refusal is expected and the rest
    // cannot run. An empty list counts as this case too.
    if (std::ranges::all_of(addresses, server::IsLoopback)) {
        EXPECT_EQ(tv.Post("/ott/v1/get_wxpublic_code")->status, 503) << "a code that no phone could use";
        return;
    }
    const Qr qr = ShowQr(tv);
    // The TV knows the server by a loopback address, which would lead a phone nowhere.
    EXPECT_EQ(qr.link, server::PhoneOrigin("", "https", PortOf(server.Url()), addresses) + qr.page);
    EXPECT_FALSE(server::IsLoopback(qr.link.substr(8, qr.link.rfind(':') - 8))) << qr.link;
    EXPECT_THAT(tv.Get(qr.page)->get_header_value("Set-Cookie"), HasSubstr("Secure"));
}

TEST(PhoneOrigin, NeverNamesLoopback) {
    const std::vector<std::string> lan = {"192.168.1.5", "127.0.0.1"}, none = {"127.0.0.1"};
    const std::tuple<std::string, std::string, std::vector<std::string>, std::string> cases[] = {
        {"https://tv.home:4430", "https", lan, "https://tv.home:4430"},
        {"https://192.168.1.9:4430", "https", none, "https://192.168.1.9:4430"},
        {"https://127.0.0.2:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://LocalHost:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://[::1]:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://[::ffff:127.0.0.1]:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://0.0.0.0:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://[::ffff:0.0.0.0]:4430", "https", lan, "https://192.168.1.5:4430"},
        {"https://[::ffff:192.168.1.9]:4430", "https", none, "https://[::ffff:192.168.1.9]:4430"},
        {"https://", "https", lan, "https://192.168.1.5:4430"},
        {"", "http", {"127.0.0.1", "10.0.0.2"}, "http://10.0.0.2:4430"},
    };
    for (const auto& [tv, scheme, addresses, phone] : cases) {
        EXPECT_EQ(server::PhoneOrigin(tv, scheme, 4430, addresses), phone) << tv;
    }
    // With nothing but loopback to offer, the call must refuse. It is caught by hand because the
    // status matters as well as the type.
    for (const std::string tv : {"", "https://localhost:4430"}) {
        try {
            server::PhoneOrigin(tv, "https", 4430, none);
            ADD_FAILURE() << "a code that leads nowhere";
        } catch (const server::Refusal& refusal) {
            EXPECT_EQ(refusal.status, 503);
        }
    }
}

TEST_F(ServerTest, RefusesAPortInUse) {
    // `first` has to outlive the attempt below, since it is what holds the port.
    const Server first(options);
    options.port = PortOf(first.Url());
    EXPECT_THROW(Server{options}, engine::Error);
}

}  // namespace
}  // namespace littlesums
