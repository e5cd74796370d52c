// The running server against devices on the same network that misbehave: clients from several loopback addresses,
// each of which stands for one device.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "server/listener.h"
#include "server/server.h"
#include "server/testing/scan_qr.h"

namespace littlesums {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// The search goes on one character past each find, so overlapping finds count too: "aa" is twice
// in "aaa". The tests count "HTTP/1.1 " in what came back to learn how many replies a connection
// got.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// One connection to this machine from the loopback address `from`, over TLS when `tls` is given.
class Device {
public:
    // Connects in the constructor, TLS handshake included, and throws when either fails, so a
    // Device that exists has been through both. The flooding tests catch that error and go on.
    Device(const std::string& from, int port, SSL_CTX* tls = nullptr, int receive_buffer = 0)
        : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in source{.sin_family = AF_INET};
        // The source port stays 0, so the system picks a free one, and the address alone tells one
        // device from another.
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const int on = 1;
        // Without this, a small write could be held back until an earlier one is acknowledged,
        // which would blur the timing of the tests that send a request in parts.
        setsockopt(*socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A device that reads nothing fills its side at once.
        if (receive_buffer) setsockopt(*socket_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        // The receive buffer has to be set before this point, because the TCP handshake already
        // announces a window that depends on it.
        if (bind(*socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            connect(*socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            throw engine::Error("cannot connect from {} to port {}", from, port);
        }
        if (tls) {
            tls_.reset(SSL_new(tls));
            SSL_set_fd(tls_.get(), *socket_);
            if (SSL_connect(tls_.get()) != 1) throw engine::Error("no TLS handshake from {}", from);
        }
    }

    // A failed write is not reported. Some tests write to a connection that the server may have
    // ended by then, and judge by what comes back instead.
    void Send(std::string_view text) const {
        if (tls_) {
            SSL_write(tls_.get(), text.data(), static_cast<int>(text.size()));
        } else {
            // The flag turns a write to a closed connection into an error. Otherwise SIGPIPE would
            // end the test process.
            send(*socket_, text.data(), text.size(), MSG_NOSIGNAL);
        }
    }

    /// At most `most` bytes of what has come, waiting up to `wait` for the first; empty once the server has closed.
    std::string Receive(std::chrono::milliseconds wait, size_t most = 64 << 10) {
        std::string bytes(most, '\0');
        // OpenSSL may hold bytes it has already decrypted, which poll cannot see on the socket.
        // Without asking it first, reading a record in small pieces could wait for data that is
        // already here.
        if (!tls_ || SSL_pending(tls_.get()) == 0) {
            pollfd ready{*socket_, POLLIN, 0};
            // Silence and a closed connection both give an empty string, and quiet_ tells them
            // apart. An error from poll counts as silence.
            if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
                quiet_ = true;
                return "";
            }
        }
        quiet_ = false;
        const ssize_t count =
            tls_ ? SSL_read(tls_.get(), bytes.data(), static_cast<int>(most)) : recv(*socket_, bytes.data(), most, 0);
        // A failed read, such as after a reset, gives -1 and so an empty string with quiet_ false.
        // The tests thus take a reset for an end of the connection, as they do an orderly close.
        bytes.resize(std::max<ssize_t>(count, 0));
        return bytes;
    }

    /// All that comes until the server closes, or until nothing more comes for `wait`.
    std::string ReceiveAll(std::chrono::milliseconds wait = 1s) {
        std::string text;
        // The wait starts anew with each piece, so the whole call may take much longer than
        // `wait`. Afterwards Ended() tells whether the server closed or merely fell silent.
        for (std::string more; !(more = Receive(wait)).empty();) text += more;
        return text;
    }

    /// Makes its closing a reset, as when a TV is switched off.
    void ResetOnClose() const {
        // With a linger time of zero, closing drops what is unsent and sends a reset, so the
        // server meets an error in the middle of its reply and not an orderly end.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        setsockopt(*socket_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }

    /// True once the server has ended the connection, false while it is open and silent.
    bool Ended() { return Receive(0ms).empty() && !quiet_; }

private:
    struct FreeTls {
        void operator()(SSL* tls) const { SSL_free(tls); }
    };
    // The socket is declared before the TLS state, so that the state is destroyed first, while its
    // descriptor is still there. SSL_set_fd does not hand the descriptor over: freeing the SSL
    // leaves the socket open.
    engine::Descriptor socket_;
    std::unique_ptr<SSL, FreeTls> tls_;
    // Tells how the last Receive came to be empty. Ended() must therefore read first and look here
    // second, and any bytes it reads are lost, so call it after ReceiveAll when the reply matters.
    bool quiet_ = false;
};

// Asks for the connection to be closed, so that ReceiveAll returns at the end of the reply and
// does not sit out its wait. The length is that of the dumped text in bytes: an empty object is
// "{}", so 2.
std::string Post(const std::string& path, const json& body) {
    return fmt::format("POST {} HTTP/1.1\r\nHost: tv\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", path,
                       body.dump().size(), body.dump());
}

/// The body of a whole reply, or throws.
std::string BodyOf(const std::string& reply, const char* status) {
    // Throwing stops the test here, where a mere expectation would let it go on to parse a body
    // that is not the one it needs.
    if (!reply.starts_with(fmt::format("HTTP/1.1 {}", status))) throw engine::Error("not {}: {}", status, reply);
    return reply.substr(reply.find("\r\n\r\n") + 4);
}

// Packs in a single call: deflateBound gives room for the worst case, so one deflate with Z_FINISH
// completes the stream, and total_out then says how much of the room was used.
std::string Gzipped(const std::string& text) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer in place
    // of its own. compress2, used further down, writes the zlib format that HTTP calls "deflate".
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Each test gets a fixture of its own, with a new folder and so a new outbox. The server is not a
// member: tests start it themselves, after they have settled `options`.
class HostileClientsTest : public testing::Test {
protected:
    HostileClientsTest() {
        engine::WriteFile(folder / "content/ott/v2/digits.ab", "0123456789");
        engine::WriteFile(folder / "content/ott/v2/unit.ab", std::string(93 << 10, 'u'));
        engine::WriteFile(folder / "content/OTTVideo/video.mp4", "");
        // Growing an empty file fills it with zeros, which on most file systems takes up hardly
        // any disk. At 64 MiB it is far more than the socket buffers take, so a client that stops
        // reading leaves the reply unfinished.
        std::filesystem::resize_file(folder / "content/OTTVideo/video.mp4", 64 << 20);
    }

    /// Serves HTTPS with a certificate made here.
    void UseTls() {
        // Must run before the Server is made, which takes these options. Nothing turns TLS off
        // again, so the tests that try both ways take the plain round first.
        options.cert_file = folder / "cert.pem";
        options.key_file = folder / "key.pem";
        const std::string make = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=tv -out '{}' "
            "-keyout '{}' 2> /dev/null",
            options.cert_file, options.key_file);
        ASSERT_EQ(std::system(make.c_str()), 0);
        // A client context does not check the server's certificate unless it is told to, so the
        // self-signed one needs no installing.
        tls_.reset(SSL_CTX_new(TLS_client_method()));
    }
    // Null until UseTls has run, and a Device given null speaks plainly, so the same test code
    // serves both rounds.
    SSL_CTX* Tls() const { return tls_.get(); }

    /// A login by phone code and a download, from `from`: each must be answered within a second.
    void LogInAndDownload(const std::string& from, int port) {
        // The time covers connecting, the TLS handshake and the reply up to the close. The
        // requests ask for the close: on a connection left open, ReceiveAll would wait out a
        // second of silence and break the limit by itself.
        const auto exchange = [&](const std::string& request, const char* status) {
            const auto start = Clock::now();
            Device device(from, port, Tls());
            device.Send(request);
            const std::string body = BodyOf(device.ReceiveAll(), status);
            EXPECT_LT(Clock::now() - start, 1s) << request.substr(0, 60);
            return body;
        };
        // Makes eleven digits, from 13810000000 upwards, with a new number for each login. The
        // outbox keeps earlier lines, and the search below takes the first match, so a number used
        // twice would find its old code.
        const std::string phone = "138" + std::to_string(10'000'000 + logins_++);
        exchange(Post("/auth/demo1/send_verify_code", {{"phone", phone}}), "202");
        const std::string outbox = engine::ReadFile(folder / "data/outbox.txt");
        const size_t line = outbox.find(phone + " ");
        ASSERT_NE(line, outbox.npos) << outbox;
        // The line is the phone, a space and the code. With the line at 0 and its newline at 18,
        // the code starts at 12 and is 18 - 0 - 11 - 1 = 6 characters long.
        const std::string code =
            outbox.substr(line + phone.size() + 1, outbox.find('\n', line) - line - phone.size() - 1);
        const std::string login = exchange(Post("/auth/demo1/login", {{"phone", phone}, {"verify_code", code}}), "200");
        EXPECT_THAT(login, HasSubstr("session_token"));
        EXPECT_EQ(exchange("GET /content/ott/v2/unit.ab HTTP/1.1\r\nConnection: close\r\n\r\n", "200").size(),
                  93 << 10);
    }

    struct FreeTls {
        void operator()(SSL_CTX* tls) const { SSL_CTX_free(tls); }
    };

    // Declared before `options`, whose initializer uses it: members are set up in the order of
    // their declaration.
    engine::TempFolder folder;
    ServerOptions options{.data_folder = folder / "data", .content_folder = folder / "content"};
    std::unique_ptr<SSL_CTX, FreeTls> tls_;
    int logins_ = 0;
};

/// The eight devices that misbehave together; none reaches the limit of connections from one address.
std::string Crowd(int i) { return fmt::format("127.0.1.{}", i % 8 + 1); }

TEST_F(HostileClientsTest, ClientsThatDoNotReadHoldUpNoOne) {
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "TLS" : "plain");
        if (secure) UseTls();
        const Server server(options);
        const int port = PortOf(server.Url());
        // Each asks for a long video and reads none of it.
        std::vector<Device> stalled;
        // Spread over eight addresses, 140 connections make at most 18 for each, below the 32 that
        // one address may keep.
        for (int i = 0; i < (secure ? 140 : 40); ++i) {
            stalled.emplace_back(Crowd(i), port, Tls(), 4096);
            stalled.back().Send("GET /content/OTTVideo/video.mp4 HTTP/1.1\r\n\r\n");
        }
        std::this_thread::sleep_for(200ms);  // Until the server has filled their sockets.
        for (int i = 0; i < 2; ++i) LogInAndDownload("127.0.0.3", port);
    }
}

TEST_F(HostileClientsTest, ClientsThatGoMidFileLeaveTheServerRunning) {
    const Server server(options);
    for (int i = 0; i < 20; ++i) {
        Device device(Crowd(i), PortOf(server.Url()), nullptr, 4096);
        device.Send("GET /content/OTTVideo/video.mp4 HTTP/1.1\r\n\r\n");
        // Waiting for the first bytes makes sure that the reply is under way when the reset comes.
        // The reset itself is sent as `device` goes at the end of the turn.
        ASSERT_FALSE(device.Receive(1s).empty());
        device.ResetOnClose();
    }
    // The server runs in this same process, so a signal raised by writing to a dead connection
    // would end the test run too, and this login would not be reached.
    LogInAndDownload("127.0.0.3", PortOf(server.Url()));
}

TEST_F(HostileClientsTest, AReplyThatIsReadTooSlowlyEnds) {
    // Quick limits, so that the test is: a reply must be done within a second and a megabyte a second.
    const server::ConnectionLimits limits{.reply_time = 1s, .slowest_reply = 1 << 20};
    const std::string video = folder / "content/OTTVideo/video.mp4";
    // A listener with a route of its own stands in for the whole server, so that the limits can be
    // given here.
    const server::Listener listener({"127.0.0.1"}, limits, [&](const server::Request&) {
        return server::Reply{.file = server::FilePart{video, 0, 4 << 20}};
    });
    const auto start = Clock::now();
    // Sixteen clients read 64 kB every half second: four seconds in, they would have half of the 4 MB.
    std::vector<Device> slow;
    std::vector<size_t> received(16);
    for (int i = 0; i < 16; ++i) {
        slow.emplace_back("127.0.0.2", listener.Port(), nullptr, 4096);
        slow.back().Send("GET /video HTTP/1.1\r\n\r\n");
    }
    std::vector<bool> ended(16);
    // The nine seconds are there to end the loop if the server cuts no one. The check after it is
    // stricter, so that case still fails.
    while (Clock::now() - start < 9s && std::ranges::count(ended, true) < 16) {
        for (int i = 0; i < 16; ++i) {
            if (ended[i]) continue;
            // A turn takes at most 64 KiB for each client and ends early when nothing comes within
            // 10 ms, so that one client with nothing to read does not delay the others for long.
            for (size_t got = 0; got < (64 << 10);) {
                const std::string bytes = slow[i].Receive(10ms, (64 << 10) - got);
                if (bytes.empty()) {
                    // No bytes may mean just a pause, so the connection is asked whether it has
                    // really ended before the client is left out of later turns.
                    ended[i] = slow[i].Ended();
                    break;
                }
                got += bytes.size();
                received[i] += bytes.size();
            }
        }
        std::this_thread::sleep_for(500ms);
    }
    // 1 s for the reply, 4 s for its 4 MB, and time for the clients' turns.
    EXPECT_LT(Clock::now() - start, 7s);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(ended[i]) << "client " << i << " still held its reply";
        // Less than the whole file shows that the reply was cut off. That the connection ended
        // would not be enough, as it would also end some time after a complete reply.
        EXPECT_LT(received[i], 4u << 20) << "client " << i;
    }
}

TEST_F(HostileClientsTest, ABodyIsUnpackedHoweverItsCodingsAreSplitIntoFields) {
    const Server server(options);
    const std::string asked = R"({"app_version":"9"})", zipped = Gzipped(asked);
    // Each inner list is one request, with a field for each value. The codings come to a single
    // gzip in all four, once case, "identity" and an empty field are set aside.
    const std::vector<std::string> cases[] = {{"gzip"}, {"GZIP"}, {"identity", "gzip"}, {"identity, gzip", ""}};
    for (const auto& codings : cases) {
        std::string request = "POST /ott/v2/check_new HTTP/1.1\r\n";
        for (const std::string& coding : codings) request += fmt::format("Content-Encoding: {}\r\n", coding);
        SCOPED_TRACE(request);
        Device device("127.0.0.2", PortOf(server.Url()));
        // The second request follows the packed body at once. It is understood only if the server
        // takes exactly `zipped.size()` bytes for the first, so the digits in the reply show that
        // the body was measured packed, not unpacked.
        device.Send(
            fmt::format("{}Content-Length: {}\r\n\r\n{}GET /content/ott/v2/digits.ab HTTP/1.1\r\n"
                        "Connection: close\r\n\r\n",
                        request, zipped.size(), zipped));
        const std::string replies = device.ReceiveAll();
        EXPECT_TRUE(replies.starts_with("HTTP/1.1 204")) << replies;
        EXPECT_THAT(replies, HasSubstr("0123456789")) << "the connection went on";
    }
}

TEST_F(HostileClientsTest, RequestsThatBreakARuleAreRefusedAndEndTheirConnection) {
    const Server server(options);
    const int port = PortOf(server.Url());
    // Sent right behind each refused request. If the server misjudged where that one ends, or kept
    // the connection, this one would be answered as well and show up as a second reply.
    const std::string smuggled = "GET /content/ott/v2/digits.ab HTTP/1.1\r\nRange: bytes=0-3\r\n\r\n";
    const std::string spaces(5 << 20, ' ');
    std::string packed(compressBound(spaces.size()), '\0');
    uLongf packed_size = packed.size();
    // Five MiB of spaces pack into a small fraction of that, so the Content-Length looks harmless
    // and the bound must be applied to what comes out. `packed_size` goes in as the room there is
    // and comes back as the length used.
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                        reinterpret_cast<const Bytef*>(spaces.data()), spaces.size(), 9),
              Z_OK);
    packed.resize(packed_size);
    // Each would be answered with 204, kept to the rules as `plain` is.
    const std::string asked = R"({"app_version":"9"})";
    const std::string plain =
        fmt::format("POST /ott/v2/check_new HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", asked.size(), asked);
    // Its Content-Encoding fields, one to each value.
    const auto coded = [](std::initializer_list<std::string_view> codings, const std::string& body) {
        std::string fields;
        for (const std::string_view coding : codings) fields += fmt::format("Content-Encoding: {}\r\n", coding);
        return fmt::format("POST /ott/v2/check_new HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}", fields, body.size(),
                           body);
    };
    const std::string zipped = Gzipped(asked);
    // A name for the trace, the request, and the status it must get. The first length is 2^64 + 1,
    // which would wrap round to 1 in 64 bits, so it has to be caught while its digits are read.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"a length past 64 bits", "POST /ott/v1/login HTTP/1.1\r\nContent-Length: 18446744073709551617\r\n\r\n", "400"},
        {"two lengths", "POST /ott/v1/login HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 57\r\n\r\n{}", "400"},
        {"two equal lengths",
         fmt::format("POST /ott/v2/check_new HTTP/1.1\r\nContent-Length: {0}\r\nContent-Length: {0}\r\n\r\n{1}",
                     asked.size(), asked),
         "400"},
        {"two lengths in one field",
         fmt::format("POST /ott/v2/check_new HTTP/1.1\r\nContent-Length: {0}, {0}\r\n\r\n{1}", asked.size(), asked),
         "400"},
        {"a body that unpacks past its bound", coded({"deflate"}, packed), "413"},
        {"a body that does not unpack", coded({"gzip"}, asked), "400"},
        {"a coding not known", coded({"br"}, asked), "415"},
        {"two codings", coded({"gzip, br"}, zipped), "415"},
        {"two codings in two fields", coded({"gzip", "br"}, zipped), "415"},
        {"a coding not known after nothing", coded({"identity", "br"}, asked), "415"},
        {"one coding twice in two fields", coded({"gzip", "Gzip"}, Gzipped(zipped)), "415"},
        {"a method not known", "BREW" + plain.substr(4), "400"},
        {"a body in parts",
         fmt::format("POST /ott/v2/check_new HTTP/1.1\r\nContent-Type: multipart/form-data; "
                     "boundary=b\r\nContent-Length: {}\r\n\r\n{}",
                     asked.size(), asked),
         "400"},
        {"a body in parts, its type written otherwise",
         fmt::format("POST /ott/v2/check_new HTTP/1.1\r\nContent-Type: application/json\r\nContent-Type: "
                     "Multipart/Form-Data ;boundary=b\r\nContent-Length: {}\r\n\r\n{}",
                     asked.size(), asked),
         "400"},
        {"a length and chunks",
         "POST /ott/v1/login HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
        {"a body too large, waiting to be told to send it",
         "POST /ott/v1/login HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5000000\r\n\r\n", "413"},
        {"a coding after the chunks",
         "POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: chunked, identity\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "400"},
        {"a coding that only looks like chunks",
         "POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: xchunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "400"},
    };
    for (const auto& [what, request, status] : cases) {
        SCOPED_TRACE(what);
        Device device("127.0.0.2", port);
        const auto start = Clock::now();
        // Both go in one write, so the server can already hold the second request when it refuses
        // the first.
        device.Send(request + smuggled);
        const std::string reply = device.Receive(2s);
        // Being told within a second shows that the server refuses on what it has, without waiting
        // for more. The request with "Expect: 100-continue" sends no body, so its head must be
        // enough.
        EXPECT_LT(Clock::now() - start, 1s);
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 " + status)) << reply;
        device.Send(smuggled);
        const std::string all = reply + device.ReceiveAll();
        // An interim "100 Continue" would count as a reply as well, so this also shows that none
        // was sent.
        EXPECT_EQ(Count(all, "HTTP/1.1 "), 1) << all;
        EXPECT_TRUE(device.Ended());
    }
}

TEST_F(HostileClientsTest, ChunkedTrailersThatNeverEndAreCutShort) {
    const Server server(options);
    Device device("127.0.0.2", PortOf(server.Url()));
    // Ends after the last chunk's line, without the empty line that would close the trailers, so
    // the request stays unfinished however many fields follow.
    device.Send("POST /ott/v1/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n");
    const std::string line = "X-Trailer: " + std::string(1000, 't') + "\r\n";
    const auto start = Clock::now();
    size_t sent = 0;
    std::string reply;
    while (reply.empty() && Clock::now() - start < 3s) {
        for (int i = 0; i < 64; ++i) device.Send(line);
        // A line is 11 + 1000 + 2 = 1013 bytes, so a round is 64,832. The 4 MiB allowed below are
        // passed in the 65th round.
        sent += 64 * line.size();
        reply = device.Receive(1ms);
    }
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 400")) << "after " << sent << " bytes: " << reply;
    EXPECT_LT(sent, 4u << 20);
    // Takes the rest of the reply first, since Ended() is false as long as there are bytes to
    // read.
    device.ReceiveAll();
    EXPECT_TRUE(device.Ended());
}

TEST_F(HostileClientsTest, AChunksLineOrTheLastChunkWithItsTrailersTakesAtMost64KiB) {
    const std::string head = "POST /ott/v2/check_new HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
                      next = "GET /content/ott/v2/digits.ab HTTP/1.1\r\nConnection: close\r\n\r\n";
    // The last chunk and its trailers, of `bytes` in all, after a chunk.
    const auto trailed = [&](size_t bytes) {
        // "X-0000: " is 8 bytes and the line break 2, so filling up with `line - 10` letters makes
        // the field exactly `line` bytes long.
        const auto field = [](int i, size_t line) {
            return fmt::format("X-{:04}: {}\r\n", i, std::string(line - 10, 't'));
        };
        std::string trailers = "0\r\n";
        int i = 0;
        while (bytes - 2 - trailers.size() > 2000) trailers += field(i++, 1000);
        // For 60,000 bytes, "0\r\n" and the closing line break take 5, 58 fields of 1000 follow,
        // and this last one has 1,995. It is between 1,001 and 2,000 long whatever the total, so
        // no single field is large and only the sum is tested.
        trailers += field(i, bytes - 2 - trailers.size());
        return head + "13\r\n{\"app_version\":\"9\"}\r\n" + trailers + "\r\n" + next;
    };
    // The line of the second chunk, of `bytes` with its extension.
    const auto extended = [&](size_t bytes) {
        // The JSON is split after 18 bytes, hex 12, and its closing brace is the second chunk.
        // That chunk's line is "1;", the letters and a line break, hence `bytes - 4` letters.
        return head + "12\r\n{\"app_version\":\"9\"\r\n1;" + std::string(bytes - 4, 'e') + "\r\n}\r\n0\r\n\r\n" + next;
    };
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "TLS" : "plain");
        if (secure) UseTls();
        const Server server(options);
        // 65,536 is the last size that is taken and 65,537 the first refused. The others lie well
        // to either side.
        for (const size_t bytes : {60'000, 65'535, 65'536, 65'537, 70'000}) {
            for (const bool trailers : {true, false}) {
                SCOPED_TRACE(fmt::format("{} of {} bytes", trailers ? "trailers" : "a chunk's line", bytes));
                Device device("127.0.0.2", PortOf(server.Url()), Tls());
                device.Send(trailers ? trailed(bytes) : extended(bytes));
                const std::string replies = device.ReceiveAll();
                if (bytes <= 64 << 10) {
                    EXPECT_TRUE(replies.starts_with("HTTP/1.1 204")) << replies.substr(0, 200);
                    EXPECT_THAT(replies, HasSubstr("0123456789")) << "the connection went on";
                } else {
                    EXPECT_TRUE(replies.starts_with("HTTP/1.1 400")) << replies.substr(0, 200);
                    EXPECT_EQ(Count(replies, "HTTP/1.1 "), 1) << replies.substr(0, 200);
                    EXPECT_TRUE(device.Ended());
                }
            }
        }
    }
}

TEST_F(HostileClientsTest, RequestsPastWhatTheParserHoldsEndOnlyTheirConnection) {
    const std::string chunked = "POST /ott/v1/login HTTP/1.1\r\nHost: tv\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The value alone is just under 64 KiB, and its field passes that with its name and line
    // break: "X-Trailer: " makes it 11 + 65,534 + 2 = 65,547 bytes.
    const std::string wide(65534, 'w');
    // Past 64 KiB in all.
    std::string many;
    // These fields are at most 11 bytes each and 86,890 together, so it is their sum that is too
    // much and not any one of them.
    for (int i = 0; i < 8000; ++i) many += fmt::format("X-{}: y\r\n", i);
    const std::pair<const char*, std::string> cases[] = {
        {"a trailer field's value", chunked + "2\r\n{}\r\n0\r\nX-Trailer: " + wide + "\r\n\r\n"},
        {"a trailer field's name", chunked + "2\r\n{}\r\n0\r\n" + wide + ": t\r\n\r\n"},
        {"many trailer fields", chunked + "2\r\n{}\r\n0\r\n" + many + "\r\n"},
        {"a chunk extension", chunked + "2;" + std::string(200'000, 'e') + "\r\n{}\r\n0\r\n\r\n"},
        {"a head field", "GET /content/ott/v2/digits.ab HTTP/1.1\r\nX-Head: " + wide + "\r\n\r\n"},
        {"many head fields", "GET /content/ott/v2/digits.ab HTTP/1.1\r\n" + many + "\r\n"},
    };
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "TLS" : "plain");
        if (secure) UseTls();
        const Server server(options);
        std::vector<int> ports = {PortOf(server.Url())};
        if (!secure) {
            // The port that a QR login opens for the phone's confirmation page.
            Device tv("127.0.0.3", ports[0]);
            tv.Send(Post("/ott/v1/get_wxpublic_code", json::object()));
            const json code = json::parse(BodyOf(tv.ReceiveAll(), "200"));
            Device picture("127.0.0.3", ports[0]);
            picture.Send(Post("/ott/v1/proxy", code));
            const std::string link = ScanQr(BodyOf(picture.ReceiveAll(), "200"));
            ASSERT_THAT(link, HasSubstr("/confirm/"));
            // The link is cut before its path, so that the last colon is the one in front of the
            // port. The check above must come first, as without "/confirm/" there would be nothing
            // to cut at.
            ports.push_back(PortOf(link.substr(0, link.find("/confirm/"))));
        }
        for (const int port : ports) {
            for (const auto& [what, request] : cases) {
                SCOPED_TRACE(fmt::format("{} on port {}", what, port));
                Device device("127.0.0.2", port, Tls());
                device.Send(request);
                const std::string reply = device.ReceiveAll();
                // Any 4xx will do, because the cases pass different limits and need not get the
                // same status.
                EXPECT_TRUE(reply.starts_with("HTTP/1.1 4")) << reply.substr(0, 200);
                EXPECT_EQ(Count(reply, "HTTP/1.1 "), 1) << reply.substr(0, 200);
                EXPECT_TRUE(device.Ended());
                // Another device is still answered.
                Device other("127.0.0.3", port, Tls());
                other.Send("GET /content/ott/v2/digits.ab HTTP/1.1\r\nConnection: close\r\n\r\n");
                // Any status counts, since this asks whether the port still answers and not
                // whether it has that file.
                EXPECT_TRUE(other.ReceiveAll().starts_with("HTTP/1.1 ")) << "the server has gone";
            }
        }
    }
}

TEST_F(HostileClientsTest, DownloadsThatAreNeverReadLeaveFilesForEveryoneElse) {
    // The server runs in a child, under a service's low limit on open files, and the devices here.
    rlimit given{};
    getrlimit(RLIMIT_NOFILE, &given);
    // An unprivileged process cannot raise its hard limit, so both values are kept within the one
    // it was given.
    const rlimit low{.rlim_cur = std::min<rlim_t>(256, given.rlim_max),
                     .rlim_max = std::min<rlim_t>(640, given.rlim_max)};
    int to_parent[2], to_child[2];
    ASSERT_EQ(pipe(to_parent), 0);
    ASSERT_EQ(pipe(to_child), 0);
    // The server is made after the fork, in the child, because a fork copies just the thread that
    // calls it. Threads started earlier would be missing there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(to_parent[0]);
        // The child has to drop its own copy of this end. Otherwise its read further down would
        // not see the pipe close when the parent is done, and it would wait for good.
        close(to_child[1]);
        // Sent as it stands if the server cannot start. It still has three parts, so the parent
        // can parse it and fails on the limit it names.
        std::string report = "0 0 failed";
        try {
            setrlimit(RLIMIT_NOFILE, &low);
            // Must be in place before the server starts, or the word about the limit would be
            // missed.
            const engine::Log::Capture log;
            const Server server(options);
            rlimit now{};
            getrlimit(RLIMIT_NOFILE, &now);
            report =
                fmt::format("{} {} {}", PortOf(server.Url()), now.rlim_cur, log.Has("open files") ? "told" : "silent");
            (void)!write(to_parent[1], report.data(), report.size());
            close(to_parent[1]);
            char end = 0;
            (void)!read(to_child[0], &end, 1);  // Until the devices are done.
        } catch (const std::exception&) {
            (void)!write(to_parent[1], report.data(), report.size());
            _exit(1);
        }
        // Leaves without returning to the test runner, which would otherwise go on with the
        // remaining tests in this second process. The server has stopped by now, as its block has
        // ended.
        _exit(0);
    }
    close(to_parent[1]);
    close(to_child[0]);
    // Closing the pipe ends the child's read, and with it the server. It may be called twice: the
    // second call does nothing, so the child is not waited for again.
    auto end_child = [&, ended = false]() mutable {
        if (std::exchange(ended, true)) return;
        close(to_child[1]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    };
    // Runs the deleter on leaving the test, even though the pointer is null, so the child is also
    // stopped and waited for when an assertion returns early or something throws.
    const std::shared_ptr<void> ends(nullptr, [&](void*) { end_child(); });
    // One byte is left out of the read, so the text ends in a zero for sscanf.
    char report[64] = {};
    (void)!read(to_parent[0], report, sizeof report - 1);
    close(to_parent[0]);
    int port = 0, soft = 0;
    char told[8] = {};
    ASSERT_EQ(std::sscanf(report, "%d %d %7s", &port, &soft, told), 3) << report;
    EXPECT_EQ(static_cast<rlim_t>(soft), low.rlim_max) << "the soft limit was not raised to the hard one";
    EXPECT_STREQ(told, "told") << "no word in the log that the limit is low";

    // 17 devices hold 32 downloads each, which they never read: with a file each, more than the limit allows.
    std::vector<Device> held;
    // 544 connections fit within the limit of 640, but with as many open files they would need
    // 1,088 descriptors. The parent holds as many sockets under its own limit, which the child's
    // does not touch.
    for (int i = 0; i < 17 * 32; ++i) {
        held.emplace_back(fmt::format("127.0.2.{}", i % 17 + 1), port, nullptr, 4096);
        held.back().Send("GET /content/OTTVideo/video.mp4 HTTP/1.1\r\n\r\n");
    }
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < 2; ++i) LogInAndDownload("127.0.0.3", port);
    held.clear();
    end_child();
}

TEST_F(HostileClientsTest, AFloodFromOneDeviceLeavesAnotherDevicesRequestsAlone) {
    const Server server(options);
    const int port = PortOf(server.Url());
    // 127.0.0.2 opens connections as fast as it can, more than the server keeps waiting for.
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        std::deque<Device> open;
        while (flooding) {
            try {
                open.emplace_back("127.0.0.2", port);
            } catch (const engine::Error&) {
                continue;
            }
            // Keeps the flood's own sockets bounded, by closing the oldest once more than a
            // thousand are open.
            if (open.size() > 1000) open.pop_front();
        }
    });
    std::this_thread::sleep_for(300ms);
    int answered = 0;
    for (int i = 0; i < 20; ++i) {
        // 127.0.0.3's request comes in two parts, 50 ms apart.
        Device honest("127.0.0.3", port);
        // The unfinished request waits among the flood's connections for 50 ms, which is the time
        // in which it could be pushed out.
        honest.Send("GET /content/ott/v2/digits.ab HTTP/1.1\r\n");
        std::this_thread::sleep_for(50ms);
        honest.Send("Connection: close\r\n\r\n");
        // Answers are added up and checked after the join. An assertion that returned from here
        // would destroy a thread still running, which ends the process.
        answered += Count(honest.ReceiveAll(2s), "0123456789");
    }
    flooding = false;
    flood.join();
    EXPECT_EQ(answered, 20);
}

/// Which of `devices` the server has closed, by their order of opening.
std::vector<int> Closed(std::vector<Device>& devices) {
    std::this_thread::sleep_for(200ms);  // Until those that made way are closed.
    std::vector<int> closed;
    for (int i = 0; i < std::ssize(devices); ++i) {
        if (devices[i].Ended()) closed.push_back(i);
    }
    return closed;
}

TEST_F(HostileClientsTest, TheConnectionThatHasWaitedLongestMakesWay) {
    {
        // One device opens two more than it may keep: its own first two make way.
        const Server server(options);
        std::vector<Device> own;
        for (int i = 0; i < 34; ++i) own.emplace_back("127.0.0.2", PortOf(server.Url()));
        EXPECT_THAT(Closed(own), ElementsAre(0, 1));
    }
    {
        // Twenty devices open eight more than the server keeps waiting for a request, none more than it may keep.
        const Server server(options);
        std::vector<Device> all;
        // 520 connections against the 512 that may wait, but 26 for each device, below its 32.
        // They open in turn, so the eight oldest belong to eight different devices.
        for (int i = 0; i < 20 * 26; ++i) all.emplace_back(fmt::format("127.0.3.{}", i % 20 + 1), PortOf(server.Url()));
        EXPECT_THAT(Closed(all), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    }
}

TEST_F(HostileClientsTest, ADownloadOutlivesTheIdleConnectionsOfItsAddress) {
    const Server server(options);
    const int port = PortOf(server.Url());
    Device download("127.0.0.2", port);
    download.Send("GET /content/OTTVideo/video.mp4 HTTP/1.1\r\nConnection: close\r\n\r\n");
    // Bytes of the reply show that the request was taken up, so this connection no longer counts
    // among those that wait for one.
    size_t received = download.Receive(1s).size();
    ASSERT_GT(received, 0u);
    // With the download, one more than the address may keep: the first of those that wait makes way.
    std::vector<Device> idle;
    for (int i = 0; i < 32; ++i) idle.emplace_back("127.0.0.2", port);
    // The download is the oldest connection of the address, so index 0 here means that the server
    // passed it over and took the oldest idle one.
    EXPECT_THAT(Closed(idle), ElementsAre(0));
    for (std::string more; !(more = download.Receive(1s, 1 << 20)).empty();) received += more.size();
    // `received` includes the head of the reply, so a complete download comes to more than the 64
    // MiB of the file.
    EXPECT_GT(received, 64u << 20) << "the download was cut";
}

TEST_F(HostileClientsTest, AFamilyIsAnsweredWhileTwentyDevicesKeepTheirConnectionsOpen) {
    const Server server(options);
    const int port = PortOf(server.Url());
    const auto ask = [&](const std::string& path, const json& body) {
        Device tv("127.0.0.3", port);
        tv.Send(Post(path, body));
        return tv.ReceiveAll();
    };
    const std::string phone = "13800000001";
    ask("/auth/demo1/send_verify_code", {{"phone", phone}});
    // The folder is new and this is its first login, so the code is on the first line, after the
    // phone and a space, and takes six characters from position 12.
    const std::string code = engine::ReadFile(folder / "data/outbox.txt").substr(phone.size() + 1, 6);
    const json login = json::parse(BodyOf(ask("/auth/demo1/login", {{"phone", phone}, {"verify_code", code}}), "200"));

    // Each keeps 32 idle connections open, opening another as soon as one is closed: more than the server keeps
    // waiting for a request, so that each new one pushes out another.
    std::atomic<bool> crowding = true;
    std::thread crowd([&] {
        // A slot is empty until its first connection and after a failed one. The 640 slots are 32
        // for each of twenty addresses, against the 512 that may wait.
        std::vector<std::optional<Device>> open(20 * 32);
        const auto start = Clock::now();
        // The bounds on sweeps and time let the thread end by itself, even if `crowding` is not
        // cleared.
        for (int sweep = 0; crowding && sweep < 1'000'000 && Clock::now() - start < 60s; ++sweep) {
            for (size_t i = 0; i < open.size(); ++i) {
                if (open[i] && !open[i]->Ended()) continue;
                try {
                    open[i].emplace(fmt::format("127.0.3.{}", i % 20 + 1), port);
                } catch (const engine::Error&) {
                    open[i].reset();
                }
            }
        }
    });
    std::this_thread::sleep_for(300ms);
    int answered = 0;
    for (int round = 0; round < 30; ++round) {
        const std::string relogin =
            ask("/ott/v1/login", {{"account_id", login["account_id"]}, {"token", login["token"]}});
        // A round whose login fails has no session to go on with and adds nothing, so it costs
        // three of the 90 points.
        if (!relogin.starts_with("HTTP/1.1 200")) continue;
        const json key = {{"session_token", json::parse(BodyOf(relogin, "200"))["session_token"]},
                          {"app_tag", "KAT1"},
                          {"key", "stars"}};
        json write = key;
        write["data"] = fmt::format("round {}", round);
        ++answered;
        answered += ask("/ott/v1/set_key_data", write).starts_with("HTTP/1.1 200");
        // The reply must end in exactly the value written in this round, so an older value left in
        // place would not count.
        answered += ask("/ott/v1/get_key_data", key).ends_with("\r\n\r\n" + write["data"].get<std::string>());
    }
    crowding = false;
    crowd.join();
    EXPECT_EQ(answered, 90) << "of 30 logins by token, writes and reads";
}

TEST_F(HostileClientsTest, TheRoutesLearnWhichDeviceAsked) {
    const auto echo = [](const server::Request& request) { return server::Reply{.body = request.peer}; };
    const server::Listener v4({"127.0.0.1"}, echo);
    Device device("127.0.0.2", v4.Port());
    device.Send("GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(BodyOf(device.ReceiveAll(), "200"), "127.0.0.2");

    // On a port that takes both kinds, an IPv4 client arrives as an IPv6 address that holds its own.
    std::optional<server::Listener> both;
    try {
        both.emplace(server::Listener::Address{"::"}, echo);
    } catch (const engine::Error&) {
        GTEST_SKIP() << "no IPv6 here";
    }
    Device mapped("127.0.0.3", both->Port());
    mapped.Send("GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    // The system reports this client as ::ffff:127.0.0.3. The route must see the plain form, or
    // one device would appear under two addresses.
    EXPECT_EQ(BodyOf(mapped.ReceiveAll(), "200"), "127.0.0.3");
}

TEST_F(HostileClientsTest, HeadRangeUnitsAndMalformedRangesOfAContentFile) {
    const Server server(options);
    // The request without its last field, the status, and a line the head must contain. A unit
    // that is not known is ignored and gives the whole file, while a range of bytes that runs
    // backwards or lacks its dash gives 416.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"HEAD /content/ott/v2/digits.ab HTTP/1.1\r\n", "HTTP/1.1 200", "Content-Length: 10\r\n"},
        {"HEAD /content/ott/v2/digits.ab HTTP/1.1\r\nRange: bytes=2-3\r\n", "HTTP/1.1 206", "Content-Length: 2\r\n"},
        {"HEAD /content/ott/v2/digits.ab HTTP/1.1\r\nRange: Bytes=2-3\r\n", "HTTP/1.1 206", "Content-Length: 2\r\n"},
        {"HEAD /content/ott/v2/digits.ab HTTP/1.1\r\nRange: BYTES=0-9\r\n", "HTTP/1.1 206",
         "Content-Range: bytes 0-9/10\r\n"},
        {"HEAD /content/ott/v2/digits.ab HTTP/1.1\r\nRange: items=0-1\r\n", "HTTP/1.1 200", "Content-Length: 10\r\n"},
        {"GET /content/ott/v2/digits.ab HTTP/1.1\r\nRange: bytes=3-2\r\n", "HTTP/1.1 416", "Content-Length: 0\r\n"},
        {"GET /content/ott/v2/digits.ab HTTP/1.1\r\nRange: Bytes=3\r\n", "HTTP/1.1 416", "Content-Length: 0\r\n"},
    };
    for (const auto& [request, status, length] : cases) {
        SCOPED_TRACE(request);
        Device device("127.0.0.2", PortOf(server.Url()));
        device.Send(request + "Connection: close\r\n\r\n");
        const std::string reply = device.ReceiveAll();
        EXPECT_TRUE(reply.starts_with(status)) << reply;
        EXPECT_THAT(reply, HasSubstr(length));
        // Holds for the GET requests too, as their 416 replies have no body. For HEAD, the length
        // in the head is that of the body a GET would bring.
        EXPECT_TRUE(reply.ends_with("\r\n\r\n")) << "a body after the head: " << reply;
    }
}

}  // namespace
}  // namespace littlesums
