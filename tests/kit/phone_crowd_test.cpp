// A phone keeps its link to the TV while a crowd of other devices on the home network holds connections whose heads
// never end: the page open in several tabs of one phone, in a real browser against the app at a TV's pace, and a phone
// that sends one request per connection beside it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/base/descriptor.h"
#include "tests/kit/parent_phones.h"

namespace {

using namespace players;
using namespace parent_phones;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using engine::Descriptor;

/// The TV's phone server, its port, from its address.
int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

/// A socket from `from` (an address on loopback, as another device on the home network) on its way to the port.
Descriptor ConnectFrom(in_addr_t from, int port, int flags = 0) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
    const sockaddr_in own{.sin_family = AF_INET, .sin_addr = {htonl(from)}};
    const sockaddr_in tv{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(*socket, reinterpret_cast<const sockaddr*>(&own), sizeof own);
    connect(*socket, reinterpret_cast<const sockaddr*>(&tv), sizeof tv);
    return socket;
}

/// Devices that each keep `each` connections to the TV and send on each a head a byte a second, one that never ends,
/// and connect again when the TV cuts one: half of them at once, the others when they next have a byte to send. They
/// are 127.0.1.1 onwards.
class Dribblers {
public:
    Dribblers(int port, int devices, int each, Clock::duration longest)
        : thread_([this, port, devices, each, longest] { Run(port, devices, each, Clock::now() + longest); }) {}
    ~Dribblers() {
        stop_ = true;
        thread_.join();
    }

    /// How many connections they have opened.
    int Opened() const { return opened_; }

private:
    /// A head whose fields never end.
    static char ByteOfTheHead(size_t at) {
        static constexpr std::string_view kHead = "GET /state HTTP/1.1\r\nX-Waiting: ";
        return at < kHead.size() ? kHead[at] : 'w';
    }

    struct Peer {
        in_addr_t from;
        bool at_once;
        std::optional<Descriptor> socket;
        size_t sent = 0;
    };

    void Connect(Peer& peer, int port) {
        peer.socket.emplace(ConnectFrom(peer.from, port, SOCK_NONBLOCK));
        peer.sent = 0;
        ++opened_;
    }

    /// Whether the TV has cut the peer's connection.
    static bool IsCut(const Peer& peer) {
        char byte;
        const ssize_t read = recv(**peer.socket, &byte, 1, MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN && errno != ENOTCONN);
    }

    void Run(int port, int devices, int each, Clock::time_point until) {
        std::vector<Peer> peers;
        for (int device = 0; device < devices; ++device) {
            for (int i = 0; i < each; ++i) {
                Connect(peers.emplace_back(Peer{(127u << 24) + (1 << 8) + device + 1, device % 2 == 0}), port);
            }
        }
        // Bounded in time and in connections, however quickly the TV cuts them.
        constexpr int kMostConnections = 2'000'000;
        auto next_byte = Clock::now();
        while (!stop_ && Clock::now() < until && opened_ < kMostConnections) {
            std::vector<pollfd> watched;
            for (const Peer& peer : peers)
                watched.push_back({.fd = peer.at_once ? **peer.socket : -1, .events = POLLIN});
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_byte - Clock::now());
            poll(watched.data(), watched.size(), std::clamp<int>(wait.count(), 0, 100));
            const bool byte_due = Clock::now() >= next_byte;
            if (byte_due) next_byte += 1s;
            for (size_t i = 0; i < peers.size(); ++i) {
                Peer& peer = peers[i];
                if (!byte_due && watched[i].revents == 0) continue;
                bool cut = IsCut(peer);
                if (!cut && byte_due) {
                    const char byte = ByteOfTheHead(peer.sent);
                    const ssize_t sent = send(**peer.socket, &byte, 1, MSG_NOSIGNAL);
                    if (sent == 1) ++peer.sent;
                    cut = sent < 0 && errno != EAGAIN && errno != ENOTCONN;
                }
                if (cut) Connect(peer, port);
            }
        }
    }

    std::atomic<bool> stop_ = false;
    std::atomic<int> opened_ = 0;
    std::thread thread_;
};

/// A phone that asks /state on a connection of its own each second, and gives up on an answer after 4 s, as the page
/// does. From 127.0.0.2.
class OneRequestPerConnection {
public:
    OneRequestPerConnection(int port, int asks)
        : thread_([this, port, asks] {
              for (int i = 0; i < asks && !stop_; ++i) {
                  const auto next = Clock::now() + 1s;
                  answered_.push_back(Ask(port));
                  std::this_thread::sleep_until(next);
              }
          }) {}
    ~OneRequestPerConnection() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    /// For each request, once they have all been sent, whether it was answered 200.
    const std::vector<bool>& Answered() {
        if (thread_.joinable()) thread_.join();
        return answered_;
    }

private:
    static bool Ask(int port) {
        const Descriptor tv = ConnectFrom(INADDR_LOOPBACK + 1, port);
        const std::string_view request = "GET /state HTTP/1.1\r\nHost: tv\r\n\r\n";
        if (send(*tv, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            return false;
        }
        std::string reply;
        const auto until = Clock::now() + 4s;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd readable{.fd = *tv, .events = POLLIN};
            if (left <= 0ms || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
            char bytes[4096];
            const ssize_t count = recv(*tv, bytes, sizeof bytes, 0);
            if (count <= 0) break;
            reply.append(bytes, count);
        }
        return reply.starts_with("HTTP/1.1 200 ");
    }

    std::atomic<bool> stop_ = false;
    std::vector<bool> answered_;
    std::thread thread_;
};

/// Each run of misses in a row, as its length.
std::vector<int> MissesInARow(const std::vector<bool>& answered) {
    std::vector<int> runs;
    int run = 0;
    for (const bool ok : answered) {
        if (!ok) ++run;
        if (ok && run > 0) runs.push_back(std::exchange(run, 0));
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

/// How long each watch lasts: LITTLESUMS_CROWD_SECONDS, or 20 s.
std::chrono::milliseconds Watch() {
    const char* seconds = std::getenv("LITTLESUMS_CROWD_SECONDS");
    return std::chrono::seconds(seconds ? std::atoi(seconds) : 20);
}

TEST(PhoneCrowd, ThreeTabsOfOnePhoneAndAPhoneOfOneRequestPerConnectionOutlastHeadsThatNeverEnd) {
    Player child("truck_subtraction", 91);
    ASSERT_TRUE(child.AwaitTurn());
    Browser tabs(child.app, "tests/kit/phone_tabs.js");
    const std::string tv = child.app.Phone().value();
    tabs.Do("open " + tv + " 3");
    const auto watch = Watch();
    const Dribblers crowd(PortOf(tv), 64, 2, watch + 15s);
    // The crowd has filled the listener before anything is counted.
    tabs.Do("watch 2000");
    tabs.Do("count");
    OneRequestPerConnection phone(PortOf(tv), static_cast<int>(watch / 1s));
    tabs.Do(fmt::format("watch {}", watch.count() / 2));
    // The phone's browser loads the three pages again, each with its files.
    tabs.Do("reload");
    const json tally = tabs.Do(fmt::format("watch {}", watch.count() / 2));

    ASSERT_EQ(tally["tabs"].size(), 3) << tally.dump();
    for (const json& tab : tally["tabs"]) {
        EXPECT_GE(tab["answered"], watch / 1s) << tab.dump();
        EXPECT_EQ(tab["failed"], json::array()) << tab.dump();
        EXPECT_FALSE(std::ranges::count(tab["seen"], "offline"))
            << "the tab said it cannot reach the TV: " << tab.dump();
    }
    const std::vector<bool>& answered = phone.Answered();
    EXPECT_GE(std::ranges::count(answered, true) * 20, std::ssize(answered) * 19)
        << std::ranges::count(answered, true) << " of " << answered.size() << " answered";
    EXPECT_THAT(MissesInARow(answered), Each(Le(1))) << "the phone of one request per connection missed twice in a row";
    EXPECT_GT(crowd.Opened(), 128) << "the listener has cut no connection of the crowd";
}

}  // namespace
