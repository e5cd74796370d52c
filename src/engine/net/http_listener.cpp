#include "engine/net/http_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <thread>
#include <vector>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/net/http_connection.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;

/// Beyond this a connection makes way for a new one, so that silent peers cannot lock a phone out: one whose request is
/// not yet whole before any whose request is, and of those, of the devices that hold the most, the one whose oldest
/// such connection is the oldest gives that up.
constexpr size_t kMostConnections = 64;
/// A device speaks that has sent a request whole within kPromptly of opening its connection, in the last kLately: a
/// phone's browser sends its head at once and polls every few hundred milliseconds, where a head that never ends, or
/// comes a byte at a time, is seconds in coming.
constexpr auto kPromptly = 1s, kLately = 10s;
/// How many connections a device that speaks may hold, whole or still reading, before those still reading count when
/// one must make way: as many as a phone's browser opens to one address at once, for all its tabs. So a page open in
/// several tabs, or a tap under way beside the page's polls, keeps its connections while any device whose heads do not
/// come holds one; and a device that holds more, whole requests or not, still pushes out only its own.
constexpr int kSpared = 6;
/// Beyond this a device's own oldest connection makes way, one whose request is not yet whole first, so that a device
/// that floods the listener pushes out only itself. A phone's browser opens a few at most. As each connection carries
/// one request, this is also the most of a device's requests that can wait.
constexpr size_t kMostFromOneDevice = 16;
/// Time for an answer that has been given to go out: a tap may be the very reason the listener stops.
constexpr auto kLastWords = 50ms;

Global<bool> use_free_ports;
/// With free ports: the one given for each port asked for, so that the next listener gets it again, as on a TV.
Global<std::map<int, int>> given_ports;
Global<void (*)()> on_request;
/// Requests waiting to be taken, in every listener.
std::atomic<int> waiting_requests = 0;

std::string AddressText(in_addr_t address) {
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

class Connection;

/// Where connections leave their requests to be taken on the main thread.
class Desk {
public:
    /// Nothing when the connection has been cut meanwhile.
    virtual std::optional<std::future<detail::PeerReply>> Leave(const Connection& from,
                                                                detail::PeerRequest request) = 0;
    /// Drops the request that `from` left, and frees it, unless it has been taken.
    virtual void Withdraw(const Connection& from) = 0;
    /// The peer of `from` has said that it still listens: its request may be taken, if it is still there.
    virtual void Release(const Connection& from) = 0;

protected:
    ~Desk() = default;
};

/// A socket and the thread that serves it.
class Connection {
public:
    Connection(Descriptor socket, in_addr_t device, Desk& desk)
        : socket_(std::move(socket)), device_(device), desk_(desk), served_(std::async(std::launch::async, [this] {
              detail::ServeConnection(*socket_, [this](detail::PeerRequest request, const auto& hearing) {
                  request.device = AddressText(device_);
                  return Await(std::move(request), hearing);
              });
              shutdown(*socket_, SHUT_RDWR);
              finished_ = true;
          })) {}
    ~Connection() {
        if (!finished_) {
            CutOff();
            served_.wait_until(cut_off_at_ + kLastWords);
        }
        shutdown(*socket_, SHUT_RDWR);
        served_.wait();
    }

    bool IsFinished() const { return finished_; }
    bool IsCut() const { return cut_; }
    /// Whether its request has come whole: it waits for its answer, or is being answered.
    bool IsWhole() const { return whole_at_.load() != Clock::time_point(); }
    in_addr_t Device() const { return device_; }
    /// When its request came whole, if it came within kPromptly of the connection: what a device does that speaks.
    std::optional<Clock::time_point> CameWholePromptly() const {
        const Clock::time_point whole = whole_at_;
        if (whole == Clock::time_point() || whole - opened_at_ > kPromptly) return std::nullopt;
        return whole;
    }
    /// Whether an answer could still reach the peer, while its request is left: from what the socket shows now, and,
    /// once the peer has stopped sending, from what it has said when its connection's thread asked. Safe from any
    /// thread.
    detail::Hearing Hear() const {
        if (cut_) return detail::Hearing::kGone;
        const detail::Hearing seen = detail::Seen(*socket_);
        return seen == detail::Hearing::kAsked && heard_ ? detail::Hearing::kListening : seen;
    }

    /// Reads no more; an answer under way may still go out.
    void CutOff() {
        if (!cut_.exchange(true)) cut_off_at_ = Clock::now();
        shutdown(*socket_, SHUT_RD);
    }
    /// Ends the exchange at once, so that it finishes soon and nobody need wait for it, and drops its request.
    void PushOut() {
        cut_ = true;
        shutdown(*socket_, SHUT_RDWR);
        desk_.Withdraw(*this);
    }

private:
    detail::PeerReply Await(detail::PeerRequest request, const std::function<detail::Hearing()>& hearing) {
        whole_at_ = Clock::now();
        if (Listen(hearing) == detail::Hearing::kGone) return {.status = 503};
        std::optional<std::future<detail::PeerReply>> reply = desk_.Leave(*this, std::move(request));
        if (!reply) return {.status = 503};
        while (reply->wait_for(10ms) != std::future_status::ready) {
            if (Listen(hearing) == detail::Hearing::kGone) {
                desk_.Withdraw(*this);
                return {.status = 503};
            }
        }
        return reply->get();
    }

    /// Asks the peer whether it still listens, on this thread, which alone writes to it; once a peer that has stopped
    /// sending has said that it does, its request may be taken.
    detail::Hearing Listen(const std::function<detail::Hearing()>& hearing) {
        // What the socket showed before asking: the peer had stopped sending when it answered.
        const bool stopped = detail::Seen(*socket_) != detail::Hearing::kListening;
        const detail::Hearing now = hearing();
        if (now == detail::Hearing::kListening && stopped && !heard_.exchange(true)) desk_.Release(*this);
        return now;
    }

    Descriptor socket_;
    const in_addr_t device_;
    Desk& desk_;
    const Clock::time_point opened_at_ = Clock::now();
    std::atomic<bool> cut_ = false, finished_ = false;
    /// Once the peer has stopped sending: whether it has since said that it still listens.
    std::atomic<bool> heard_ = false;
    std::atomic<Clock::time_point> whole_at_ = Clock::time_point();
    Clock::time_point cut_off_at_;
    std::future<void> served_;
};

/// The open connections, oldest first, and those pushed out that have not finished yet.
class Connections {
public:
    ~Connections() {
        for (Connection& connection : open_) connection.CutOff();
    }

    /// Closes those that have finished, whose descriptors a new connection may need, noting the devices that spoke.
    void Tidy() {
        for (const Connection& connection : open_) {
            if (connection.IsFinished()) NoteWhetherItSpoke(connection);
        }
        const Clock::time_point now = Clock::now();
        std::erase_if(spoke_, [&](const auto& device) { return now - device.second > kLately; });
        open_.remove_if([](const Connection& connection) { return connection.IsFinished(); });
        leaving_.remove_if([](const Connection& connection) { return connection.IsFinished(); });
    }

    void Admit(Descriptor socket, in_addr_t device, Desk& desk) {
        MakeRoomFor(device);
        // An answer goes out as it is written, also when its beginning has gone ahead.
        const int on = 1;
        setsockopt(*socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        open_.emplace_back(std::move(socket), device, desk);
    }

private:
    void MakeRoomFor(in_addr_t device) {
        std::list<Connection>::iterator leaving;
        if (std::ranges::count(open_, device, &Connection::Device) >= kMostFromOneDevice) {
            leaving = FirstToGo([device](const Connection& open) { return open.Device() == device; });
        } else if (open_.size() >= kMostConnections) {
            leaving = FirstToGo([](const Connection&) { return true; });
        } else {
            return;
        }
        leaving->PushOut();
        leaving_.splice(leaving_.end(), open_, leaving);
    }

    void NoteWhetherItSpoke(const Connection& connection) {
        if (const auto whole = connection.CameWholePromptly(); whole && Clock::now() - *whole <= kLately) {
            Clock::time_point& last = spoke_[connection.Device()];
            last = std::max(last, *whole);
        }
    }

    /// Of those open connections that `may_go`, which are some, the first to make way. One whose request is whole goes
    /// last, as it must outlive a flood of heads that never end; of the others, the device that holds the most of them
    /// gives up its oldest, and of several such devices the one whose connection is the oldest. A device that has
    /// lately spoken counts them only beyond kSpared of all that it holds.
    std::list<Connection>::iterator FirstToGo(const std::function<bool(const Connection&)>& may_go) {
        for (const Connection& connection : open_) NoteWhetherItSpoke(connection);
        // A request may come whole meanwhile, so each connection is looked at once.
        struct Choice {
            std::list<Connection>::iterator connection;
            bool whole;
        };
        std::vector<Choice> choices;
        for (auto open = open_.begin(); open != open_.end(); ++open) {
            if (may_go(*open)) choices.push_back({open, open->IsWhole()});
        }
        if (!std::ranges::all_of(choices, &Choice::whole)) std::erase_if(choices, &Choice::whole);
        std::map<in_addr_t, int> held;
        for (const Choice& choice : choices) ++held[choice.connection->Device()];
        for (auto& [device, count] : held) {
            const auto in_all = static_cast<int>(std::ranges::count(open_, device, &Connection::Device));
            if (spoke_.contains(device)) count = std::min(count, in_all - kSpared);
        }
        // Connections are oldest first, so the first of those devices' is the oldest that any of them holds.
        const int most = std::ranges::max(held | std::views::values);
        return std::ranges::find_if(choices, [&](const Choice& c) { return held[c.connection->Device()] == most; })
            ->connection;
    }

    std::list<Connection> open_, leaving_;
    /// The devices whose requests have come whole promptly within kLately, and when the last did.
    std::map<in_addr_t, Clock::time_point> spoke_;
};

/// Binds the socket to the port; false when another socket holds it.
bool Bind(const Descriptor& socket, int port) {
    const int on = 1;  // a port just given up can be taken again; one in use still cannot
    setsockopt(*socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    return bind(*socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

/// Listens on the port that the socket is bound to, or was to be bound to; that port.
int ListenBound(const Descriptor& socket, int port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (listen(*socket, SOMAXCONN) != 0 || getsockname(*socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw Error("cannot listen on port {}: {}", port, std::strerror(errno));
    }
    return ntohs(address.sin_port);
}

/// Returns the port it got.
int Listen(const Descriptor& socket, int port) {
    if (!Bind(socket, port)) throw Error("cannot listen on port {}: {}", port, std::strerror(errno));
    return ListenBound(socket, port);
}

/// Free ports are sought below the range that the system hands out for port 0 and for connections: a port from there
/// could be taken by another program while one scene has given it up and the next has yet to listen.
constexpr int kFirstFreePort = 20000, kFreePorts = 32768 - kFirstFreePort;

/// Listens on a port of that range that no socket holds, from a place in it of the process's own.
int ListenOnAFreePort(const Descriptor& socket) {
    static std::atomic<unsigned> next = static_cast<unsigned>(getpid()) * 7919u;
    for (int tried = 0; tried < kFreePorts; ++tried) {
        const int port = kFirstFreePort + static_cast<int>(next++ % kFreePorts);
        if (Bind(socket, port)) return ListenBound(socket, port);
    }
    throw Error("no port from {} on is free", kFirstFreePort);
}

}  // namespace

struct HttpExchange::State {
    ~State() { Answer({}); }

    void Answer(detail::PeerReply answer) {
        if (!std::exchange(answered, true)) reply.set_value(std::move(answer));
    }

    detail::PeerRequest request;
    std::promise<detail::PeerReply> reply;
    bool answered = false;
};

HttpExchange::HttpExchange(std::unique_ptr<State> state) : state_(std::move(state)) {}
HttpExchange::HttpExchange(HttpExchange&&) noexcept = default;
HttpExchange& HttpExchange::operator=(HttpExchange&&) noexcept = default;
HttpExchange::~HttpExchange() = default;

const std::string& HttpExchange::Method() const { return state_->request.method; }
const std::string& HttpExchange::Target() const { return state_->request.target; }
const std::string& HttpExchange::Body() const { return state_->request.body; }
const std::string& HttpExchange::Device() const { return state_->request.device; }

void HttpExchange::Respond(int status, std::string body, std::string content_type) {
    state_->Answer({status, std::move(body), std::move(content_type)});
}

void HttpExchange::RefuseMethod(std::string allowed) { state_->Answer({.status = 405, .allow = std::move(allowed)}); }

struct HttpListener::State final : Desk {
    void AcceptUntilStopped() {
        Connections connections;
        while (!stopping) {
            sockaddr_in address{};
            socklen_t size = sizeof address;
            Descriptor peer(accept4(*socket, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC));
            connections.Tidy();
            if (peer) {
                connections.Admit(std::move(peer), address.sin_addr.s_addr, *this);
            } else if (!stopping) {
                std::this_thread::sleep_for(10ms);  // out of descriptors, most likely
            }
        }
    }

    ~State() { waiting_requests -= held; }

    std::optional<std::future<detail::PeerReply>> Leave(const Connection& from, detail::PeerRequest request) override {
        auto exchange = std::make_unique<HttpExchange::State>();
        exchange->request = std::move(request);
        auto reply = exchange->reply.get_future();
        const std::lock_guard lock(mutex);
        // A connection cut meanwhile leaves nothing: no answer could reach its peer.
        if (from.IsCut()) return std::nullopt;
        std::deque<Left>& line = lines[from.Device()];
        if (line.empty()) turns.push_back(from.Device());
        line.push_back({&from, HttpExchange(std::move(exchange))});
        ++held;
        ++waiting_requests;
        if (notify) notify();
        return reply;
    }

    void Withdraw(const Connection& from) override {
        const std::lock_guard lock(mutex);
        const auto line = lines.find(from.Device());
        if (line == lines.end()) return;
        const auto left = std::ranges::find(line->second, &from, &Left::from);
        if (left == line->second.end()) return;
        line->second.erase(left);
        --held;
        --waiting_requests;
        if (line->second.empty()) {
            lines.erase(line);
            std::erase(turns, from.Device());
        }
    }

    void Release(const Connection& from) override {
        const std::lock_guard lock(mutex);
        const auto line = lines.find(from.Device());
        if (notify && line != lines.end() &&
            std::ranges::find(line->second, &from, &Left::from) != line->second.end()) {
            notify();
        }
    }

    /// The next device's oldest request whose peer is known to listen. Those whose connection has gone are dropped;
    /// those whose peer has been asked whether it listens wait for the answer.
    std::optional<HttpExchange> Take() {
        const std::lock_guard lock(mutex);
        for (size_t turn = 0; turn < turns.size();) {
            const in_addr_t device = turns[turn];
            const auto line = lines.find(device);
            std::optional<HttpExchange> taken;
            for (auto left = line->second.begin(); left != line->second.end() && !taken;) {
                const detail::Hearing hearing = left->from->Hear();
                if (hearing == detail::Hearing::kAsked) {
                    ++left;
                    continue;
                }
                if (hearing == detail::Hearing::kListening) taken = std::move(left->exchange);
                left = line->second.erase(left);
                --held;
                --waiting_requests;
            }
            // A device that has been served goes to the back of the turns; one that has only been passed over keeps
            // its place.
            const bool more = !line->second.empty();
            if (!more) lines.erase(line);
            if (taken || !more) turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(turn));
            if (taken) {
                if (more) turns.push_back(device);
                return taken;
            }
            if (more) ++turn;
        }
        return std::nullopt;
    }

    /// A request and the connection that waits for its answer, which lives at least as long as the request is left.
    struct Left {
        const Connection* from;
        HttpExchange exchange;
    };

    Descriptor socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    int port = 0;
    void (*const notify)() = *on_request;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    /// Each device's requests, oldest first, and the devices that have some, the next to be served first.
    std::map<in_addr_t, std::deque<Left>> lines;
    std::deque<in_addr_t> turns;
    int held = 0;
    std::thread acceptor;
};

HttpListener::HttpListener(int port) : state_(std::make_unique<State>()) {
    if (!*use_free_ports) {
        state_->port = Listen(state_->socket, port);
    } else {
        auto& given = (*given_ports)[port];
        const bool again = given && Bind(state_->socket, given);
        state_->port = again ? ListenBound(state_->socket, given) : ListenOnAFreePort(state_->socket);
        given = state_->port;
    }
    state_->acceptor = std::thread(&State::AcceptUntilStopped, state_.get());
}

HttpListener::~HttpListener() {
    state_->stopping = true;
    shutdown(*state_->socket, SHUT_RDWR);
    state_->acceptor.join();
}

int HttpListener::Port() const { return state_->port; }

std::optional<HttpExchange> HttpListener::Take() { return state_->Take(); }

void HttpListener::UseFreePorts(bool on) { *use_free_ports = on; }

void HttpListener::OnRequest(void (*notify)()) { *on_request = notify; }

bool HttpListener::AnyWaiting() { return waiting_requests > 0; }

int HttpListener::Waiting() { return waiting_requests; }

}  // namespace engine
