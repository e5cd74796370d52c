#include "engine/net/http_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/net/http_connection.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Beyond this a connection makes way for a new one, so that silent peers cannot lock a phone out: one of the device
/// that holds the most, and among its own the oldest.
constexpr size_t kMostConnections = 64;
/// Beyond this a device's own oldest connection makes way, so that a device that floods the listener pushes out only
/// itself. A phone's browser opens a few at most.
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

/// A socket and the thread that serves it.
class Connection {
public:
    using Ask = std::function<std::future<detail::PeerReply>(detail::PeerRequest)>;

    Connection(Descriptor socket, in_addr_t device, Ask ask)
        : socket_(std::move(socket)),
          device_(device),
          served_(std::async(std::launch::async, [this, ask = std::move(ask)] {
              detail::ServeConnection(*socket_, [&](detail::PeerRequest request) {
                  request.device = AddressText(device_);
                  return Await(ask(request));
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
    in_addr_t Device() const { return device_; }

    /// Reads no more; an answer under way may still go out.
    void CutOff() {
        if (!cut_.exchange(true)) cut_off_at_ = std::chrono::steady_clock::now();
        shutdown(*socket_, SHUT_RD);
    }
    /// Ends the exchange at once, so that it finishes soon and nobody need wait for it.
    void PushOut() {
        cut_ = true;
        shutdown(*socket_, SHUT_RDWR);
    }

private:
    detail::PeerReply Await(std::future<detail::PeerReply> reply) {
        while (reply.wait_for(10ms) != std::future_status::ready) {
            if (cut_) return {.status = 503};
        }
        return reply.get();
    }

    Descriptor socket_;
    const in_addr_t device_;
    std::atomic<bool> cut_ = false, finished_ = false;
    std::chrono::steady_clock::time_point cut_off_at_;
    std::future<void> served_;
};

/// The open connections, oldest first, and those pushed out that have not finished yet.
class Connections {
public:
    ~Connections() {
        for (Connection& connection : open_) connection.CutOff();
    }

    /// Closes those that have finished, whose descriptors a new connection may need.
    void Tidy() {
        open_.remove_if([](const Connection& connection) { return connection.IsFinished(); });
        leaving_.remove_if([](const Connection& connection) { return connection.IsFinished(); });
    }

    void Admit(Descriptor socket, in_addr_t device, Connection::Ask ask) {
        MakeRoomFor(device);
        open_.emplace_back(std::move(socket), device, std::move(ask));
    }

private:
    void MakeRoomFor(in_addr_t device) {
        std::map<in_addr_t, size_t> held;
        for (const Connection& connection : open_) ++held[connection.Device()];
        if (held[device] < kMostFromOneDevice) {
            if (open_.size() < kMostConnections) return;
            device = std::ranges::max_element(held, {}, [](const auto& entry) { return entry.second; })->first;
        }
        const auto oldest = std::ranges::find(open_, device, &Connection::Device);
        oldest->PushOut();
        leaving_.splice(leaving_.end(), open_, oldest);
    }

    std::list<Connection> open_, leaving_;
};

/// Returns the port it got.
int Listen(const Descriptor& socket, int port) {
    const int on = 1;  // a port just given up can be taken again; one in use still cannot
    setsockopt(*socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(*socket, generic, size) != 0 || listen(*socket, SOMAXCONN) != 0 ||
        getsockname(*socket, generic, &size) != 0) {
        throw Error("cannot listen on port {}: {}", port, std::strerror(errno));
    }
    return ntohs(address.sin_port);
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

struct HttpListener::State {
    void AcceptUntilStopped() {
        Connections connections;
        while (!stopping) {
            sockaddr_in address{};
            socklen_t size = sizeof address;
            Descriptor peer(accept4(*socket, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC));
            connections.Tidy();
            if (peer) {
                connections.Admit(std::move(peer), address.sin_addr.s_addr, std::bind_front(&State::Enqueue, this));
            } else if (!stopping) {
                std::this_thread::sleep_for(10ms);  // out of descriptors, most likely
            }
        }
    }

    ~State() { waiting_requests -= static_cast<int>(waiting.size()); }

    std::future<detail::PeerReply> Enqueue(detail::PeerRequest request) {
        auto exchange = std::make_unique<HttpExchange::State>();
        exchange->request = std::move(request);
        auto reply = exchange->reply.get_future();
        const std::lock_guard lock(mutex);
        waiting.push_back(HttpExchange(std::move(exchange)));
        ++waiting_requests;
        if (notify) notify();
        return reply;
    }

    Descriptor socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    int port = 0;
    void (*const notify)() = *on_request;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::deque<HttpExchange> waiting;
    std::thread acceptor;
};

HttpListener::HttpListener(int port) : state_(std::make_unique<State>()) {
    if (!*use_free_ports) {
        state_->port = Listen(state_->socket, port);
    } else {
        auto& given = (*given_ports)[port];
        try {
            state_->port = Listen(state_->socket, given);
        } catch (const Error&) {
            state_->port = Listen(state_->socket, 0);
        }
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

std::optional<HttpExchange> HttpListener::Take() {
    const std::lock_guard lock(state_->mutex);
    if (state_->waiting.empty()) return std::nullopt;
    HttpExchange oldest = std::move(state_->waiting.front());
    state_->waiting.pop_front();
    --waiting_requests;
    return oldest;
}

void HttpListener::UseFreePorts(bool on) { *use_free_ports = on; }

void HttpListener::OnRequest(void (*notify)()) { *on_request = notify; }

bool HttpListener::AnyWaiting() { return waiting_requests > 0; }

int HttpListener::Waiting() { return waiting_requests; }

}  // namespace engine
