#include "server/gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <strings.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/error.h"

namespace littlesums::server {
namespace {

using Clock = std::chrono::steady_clock;
using std::string_view;

constexpr size_t kMaxHeadBytes = 64 << 10;
// The excess of a body that is too big is read and dropped: a client that is cut off while it sends never sees the
// answer.
constexpr size_t kMaxDroppedBytes = 4 * Gate::kMaxBodyBytes;
constexpr size_t kMaxWaiting = 512;            // Beyond, the connection that has waited longest makes way.
constexpr size_t kMaxWaitingBytes = 64 << 20;  // Of all the requests that are not whole yet; beyond, 503.
constexpr size_t kRequestsPerConnection = 100;
constexpr int kStalledReaderMilliseconds = 600'000;  // A paused video stops reading and keeps its connection.
constexpr size_t kReadBytes = 64 << 10;

constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr char kMalformed[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr char kTooLarge[] = "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

bool SameText(string_view a, string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

string_view Trimmed(string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

/// How much of a request has arrived, and where reading it goes on when more comes.
struct Measure {
    enum { Partial, Whole, TooLarge, Malformed } arrival = Partial;
    size_t size = 0;                 ///< Of the whole request, once it is whole.
    size_t head = 0;                 ///< Of its request line and headers, once they are in; 0 before.
    std::optional<uint64_t> length;  ///< Its Content-Length.
    bool chunked = false, other_coding = false;
    size_t expect = string_view::npos;  ///< Where an "Expect: 100-continue" line starts.
    size_t next = 0;                    ///< The line of the head, or the chunk of the body, not yet read.
};

/// Reads on to the end of a chunked body.
void MeasureChunks(string_view bytes, Measure& measure) {
    for (size_t& at = measure.next;;) {
        if (at - measure.head > Gate::kMaxBodyBytes) {
            measure.arrival = Measure::TooLarge;
            return;
        }
        const size_t line_end = bytes.find("\r\n", at);
        if (line_end == bytes.npos) {
            if (bytes.size() - at > 1024) measure.arrival = Measure::Malformed;
            return;
        }
        const string_view line = bytes.substr(at, line_end - at);
        const string_view digits = Trimmed(line.substr(0, line.find(';')));
        uint64_t size = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (error == std::errc::result_out_of_range || size > Gate::kMaxBodyBytes) {
            measure.arrival = Measure::TooLarge;
            return;
        }
        if (error != std::errc() || end != digits.data() + digits.size()) {
            measure.arrival = Measure::Malformed;
            return;
        }
        if (size == 0) {
            // Trailers, up to an empty line.
            for (size_t trailer = line_end + 2;;) {
                const size_t trailer_end = bytes.find("\r\n", trailer);
                if (trailer_end == bytes.npos) return;
                if (trailer_end == trailer) {
                    measure.arrival = Measure::Whole;
                    measure.size = trailer_end + 2;
                    return;
                }
                trailer = trailer_end + 2;
            }
        }
        if (bytes.size() < line_end + 2 + size + 2) return;
        if (bytes.substr(line_end + 2 + size, 2) != "\r\n") {
            measure.arrival = Measure::Malformed;
            return;
        }
        at = line_end + 2 + size + 2;
    }
}

/// Reads the head as the library does: lines end in a line feed, and the head with an empty line that ends in CRLF.
void MeasureHead(string_view bytes, Measure& measure) {
    const auto partial = [&] {
        if (bytes.size() > kMaxHeadBytes) measure.arrival = Measure::Malformed;
    };
    if (measure.next == 0) {
        const size_t request_line = bytes.find('\n');
        if (request_line == bytes.npos) return partial();
        measure.next = request_line + 1;
    }
    for (size_t& at = measure.next;; at = bytes.find('\n', at) + 1) {
        const size_t end = bytes.find('\n', at);
        if (end == bytes.npos || end >= kMaxHeadBytes) return partial();
        const string_view line = bytes.substr(at, end + 1 - at);
        if (line == "\r\n") break;
        const size_t colon = line.find(':');
        if (colon == line.npos || !line.ends_with("\r\n")) continue;
        const string_view name = line.substr(0, colon),
                          value = Trimmed(line.substr(colon + 1, line.size() - colon - 3));
        if (SameText(name, "Content-Length") && !measure.length) {
            uint64_t length = 0;
            const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || last != value.data() + value.size()) {
                measure.arrival = error == std::errc::result_out_of_range ? Measure::TooLarge : Measure::Malformed;
                return;
            }
            measure.length = length;
        } else if (SameText(name, "Transfer-Encoding")) {
            measure.chunked = SameText(value, "chunked");
            measure.other_coding = !measure.chunked;
        } else if (SameText(name, "Expect") && SameText(value, "100-continue")) {
            measure.expect = at;
        }
    }
    measure.head = measure.next += 2;
}

/// Reads on from where the last look stopped, so that a request that comes a byte at a time is read once.
void MeasureRequest(string_view bytes, Measure& measure) {
    if (measure.arrival != Measure::Partial) return;
    if (!measure.head) MeasureHead(bytes, measure);
    if (!measure.head || measure.arrival != Measure::Partial) return;
    if (measure.other_coding) {
        measure.arrival = Measure::Malformed;
    } else if (measure.chunked) {
        MeasureChunks(bytes, measure);
    } else if (measure.length.value_or(0) > Gate::kMaxBodyBytes) {
        measure.arrival = Measure::TooLarge;
    } else if (bytes.size() >= measure.head + measure.length.value_or(0)) {
        measure.arrival = Measure::Whole;
        measure.size = measure.head + measure.length.value_or(0);
    }
}

bool WaitFor(int socket, short events, int milliseconds) {
    pollfd wait{socket, events, 0};
    int ready = 0;
    do ready = poll(&wait, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

std::string AddressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof text);
        port = ntohs(ip4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof text);
        port = ntohs(ip6.sin6_port);
    }
    return text;
}

}  // namespace

struct Gate::Connection {
    int socket = -1;
    SSL* tls = nullptr;
    bool handshaken = false;
    std::string bytes;                          ///< Read and not yet answered: the request, and any that follow it.
    Clock::time_point since;                    ///< Of its arrival, or of the end of its last reply.
    std::optional<Clock::time_point> deadline;  ///< For the request under way, from its first byte.
    Measure measure;
    bool continued = false;          ///< It was told to go on with its body.
    std::optional<size_t> dropping;  ///< Bytes of a body that is too large still to be dropped.
    bool ended = false;              ///< The client sends nothing more.
    bool wants_to_write = false;     ///< TLS must write before it can read on.
    bool crowded = false;            ///< Its bytes would take the waiting requests past their memory.
    size_t answered = 0;

    /// Writes as much as it can within `milliseconds`; -1 when it cannot write at all.
    ssize_t Send(const char* data, size_t size, int milliseconds) const {
        if (size == 0) return 0;
        for (;;) {
            short waiting = POLLOUT;
            if (tls) {
                ERR_clear_error();
                const int sent = SSL_write(tls, data, static_cast<int>(std::min<size_t>(size, INT_MAX)));
                if (sent > 0) return sent;
                const int error = SSL_get_error(tls, sent);
                if (error == SSL_ERROR_WANT_READ) {
                    waiting = POLLIN;
                } else if (error != SSL_ERROR_WANT_WRITE) {
                    return -1;
                }
            } else {
                const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
                if (sent > 0) return sent;
                if (sent < 0 && errno == EINTR) continue;
                if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
            }
            if (!WaitFor(socket, waiting, milliseconds)) return -1;
        }
    }
};

namespace {

/// One whole request, and the connection's way back for the reply.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(const std::string& bytes, size_t size, const Gate::Connection& connection)
        : request_(bytes.data(), size), connection_(connection) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return WaitFor(connection_.socket, POLLOUT, kStalledReaderMilliseconds); }

    ssize_t read(char* bytes, size_t size) override {
        const size_t count = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, count, bytes);
        read_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, size_t size) override {
        return connection_.Send(bytes, size, kStalledReaderMilliseconds);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (getpeername(connection_.socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            ip = AddressText(address, port);
        }
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            ip = AddressText(address, port);
        }
    }
    socket_t socket() const override { return connection_.socket; }

private:
    const string_view request_;
    size_t read_ = 0;
    const Gate::Connection& connection_;
};

}  // namespace

Gate::Gate(SSL_CTX* tls, size_t workers, Answer answer)
    : tls_(tls),
      answer_(std::move(answer)),
      epoll_(epoll_create1(EPOLL_CLOEXEC)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      scratch_(kReadBytes) {
    if (epoll_ < 0 || wake_ < 0) throw engine::Error("cannot watch connections: {}", std::strerror(errno));
    epoll_event event{.events = EPOLLIN, .data = {.fd = wake_}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    workers_ = std::make_unique<httplib::ThreadPool>(workers);
    thread_ = std::thread([this] { Run(); });
}

Gate::~Gate() {
    {
        std::lock_guard lock(handover_mutex_);
        stopping_ = true;
    }
    Wake();
    thread_.join();
    {
        // The answers under way fail at once.
        std::lock_guard lock(open_mutex_);
        for (const int socket : open_) shutdown(socket, SHUT_RDWR);
    }
    workers_->shutdown();
    close(wake_);
    close(epoll_);
}

void Gate::Admit(int socket) {
    {
        std::lock_guard lock(open_mutex_);
        open_.insert(socket);
    }
    {
        std::lock_guard lock(handover_mutex_);
        arrived_.push_back(socket);
    }
    Wake();
}

void Gate::Wake() const {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
}

void Gate::Run() {
    std::vector<epoll_event> events(64);
    while (!stopping_) {
        const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), MillisecondsToNextCheck());
        for (int i = 0; i < count; ++i) {
            const int socket = events[i].data.fd;
            if (socket == wake_) {
                uint64_t ignored = 0;
                [[maybe_unused]] const auto read_back = read(wake_, &ignored, sizeof ignored);
            } else if (const auto found = waiting_.find(socket); found != waiting_.end()) {
                const Shared connection = found->second;
                if (!connection->deadline) connection->deadline = Clock::now() + kRequestTime;
                Progress(connection);
            }
        }
        std::vector<int> arrived;
        std::vector<Shared> returned;
        {
            std::lock_guard lock(handover_mutex_);
            arrived.swap(arrived_);
            returned.swap(returned_);
        }
        for (const int socket : arrived) Welcome(socket);
        for (const Shared& connection : returned) {
            epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = connection->socket}};
            epoll_ctl(epoll_, EPOLL_CTL_ADD, connection->socket, &event);
            waiting_.emplace(connection->socket, connection);
            waiting_bytes_ += connection->bytes.size();
            // The next request may be here already, in part or whole.
            if (!connection->bytes.empty()) connection->deadline = Clock::now() + kRequestTime;
            Progress(connection);
        }
        CheckTimes();
    }
    std::lock_guard lock(handover_mutex_);
    for (const int socket : arrived_) {
        Connection connection{.socket = socket};
        Forget(connection);
    }
    for (const Shared& connection : returned_) Forget(*connection);
    for (const auto& [socket, connection] : waiting_) Forget(*connection);
    arrived_.clear();
    returned_.clear();
    waiting_.clear();
}

void Gate::Welcome(int socket) {
    if (waiting_.size() >= kMaxWaiting) {
        Close(std::ranges::min_element(waiting_, {}, [](const auto& entry) { return entry.second->since; })->second);
    }
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    connection->since = Clock::now();
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (tls_) {
        connection->tls = SSL_new(tls_);
        if (!connection->tls || SSL_set_fd(connection->tls, socket) != 1) return Forget(*connection);
        SSL_set_accept_state(connection->tls);
    }
    epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = socket}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
    waiting_.emplace(socket, std::move(connection));
}

/// Reads what has come, and passes the request on once it is whole.
void Gate::Progress(const Shared& connection) {
    Connection& c = *connection;
    const bool open = Receive(c);
    if (c.crowded) return Refuse(connection, kBusy);
    if (c.dropping) {
        if (!open || *c.dropping == 0) Refuse(connection, kTooLarge);
        return;
    }
    MeasureRequest(c.bytes, c.measure);
    switch (c.measure.arrival) {
        case Measure::Whole:
            epoll_ctl(epoll_, EPOLL_CTL_DEL, c.socket, nullptr);
            waiting_.erase(c.socket);
            waiting_bytes_ -= c.bytes.size();
            workers_->enqueue([this, connection] { Serve(connection); });
            return;
        case Measure::TooLarge: {
            // Only a body of a known length is waited out.
            const size_t declared = c.measure.length && !c.measure.chunked ? c.measure.head + *c.measure.length : 0;
            const size_t budget = std::min(declared, kMaxDroppedBytes);
            c.dropping = budget - std::min(budget, c.bytes.size());
            waiting_bytes_ -= c.bytes.size();
            c.bytes.clear();
            if (!open || *c.dropping == 0) Refuse(connection, kTooLarge);
            return;
        }
        case Measure::Malformed: return Refuse(connection, kMalformed);
        case Measure::Partial:
            if (!open) return Close(connection);
            if (c.measure.head && c.measure.expect != string_view::npos && !c.continued) {
                c.continued = true;
                c.bytes[c.measure.expect] = 'X';  // So that the library does not say it again: "Xxpect".
                c.Send(kContinue, std::strlen(kContinue), 0);
            }
            return;
    }
}

/// Appends what has arrived, or drops it from a body that is too large. False once the connection is of no more use.
bool Gate::Receive(Connection& c) {
    if (c.tls && !c.handshaken) {
        ERR_clear_error();
        const int done = SSL_do_handshake(c.tls);
        if (done != 1) {
            const int error = SSL_get_error(c.tls, done);
            c.wants_to_write = error == SSL_ERROR_WANT_WRITE;
            epoll_event event{.events = EPOLLIN | EPOLLRDHUP | (c.wants_to_write ? EPOLLOUT : 0u),
                              .data = {.fd = c.socket}};
            epoll_ctl(epoll_, EPOLL_CTL_MOD, c.socket, &event);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
        }
        c.handshaken = true;
        if (c.wants_to_write) {
            c.wants_to_write = false;
            epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = c.socket}};
            epoll_ctl(epoll_, EPOLL_CTL_MOD, c.socket, &event);
        }
    }
    // Level-triggered: what is left of a fast sender's bytes wakes the gate again, after the others had their turn.
    for (size_t taken = 0; taken < 16 * kReadBytes;) {
        ssize_t count = 0;
        if (c.tls) {
            ERR_clear_error();
            count = SSL_read(c.tls, scratch_.data(), static_cast<int>(scratch_.size()));
            if (count <= 0) {
                const int error = SSL_get_error(c.tls, static_cast<int>(count));
                if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return true;
                c.ended = true;
                return false;
            }
        } else {
            count = recv(c.socket, scratch_.data(), scratch_.size(), 0);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (count <= 0) {
                c.ended = true;
                return false;
            }
        }
        taken += count;
        if (c.dropping) {
            *c.dropping -= std::min(*c.dropping, static_cast<size_t>(count));
            if (*c.dropping == 0) return true;
        } else {
            if (waiting_bytes_ + count > kMaxWaitingBytes) {
                c.crowded = true;
                return false;
            }
            c.bytes.append(scratch_.data(), count);
            waiting_bytes_ += count;
            // Enough to tell that it is too large, or malformed.
            if (c.bytes.size() > kMaxHeadBytes + kMaxBodyBytes + kReadBytes) return true;
        }
    }
    return true;
}

void Gate::Refuse(Shared connection, const char* reply) {
    connection->Send(reply, std::strlen(reply), 0);
    Close(connection);
}

void Gate::Close(Shared connection) {
    if (waiting_.erase(connection->socket)) waiting_bytes_ -= connection->bytes.size();
    Forget(*connection);
}

void Gate::CheckTimes() {
    const auto now = Clock::now();
    std::vector<Shared> late;
    for (const auto& [socket, connection] : waiting_) {
        if (connection->deadline ? now >= *connection->deadline : now >= connection->since + kIdleTime) {
            late.push_back(connection);
        }
    }
    for (const Shared& connection : late) {
        if (connection->dropping) {
            Refuse(connection, kTooLarge);
        } else {
            Close(connection);
        }
    }
}

int Gate::MillisecondsToNextCheck() const {
    auto next = Clock::now() + std::chrono::seconds(1);
    for (const auto& [socket, connection] : waiting_) {
        next = std::min(next, connection->deadline.value_or(connection->since + kIdleTime));
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
    return static_cast<int>(std::max<int64_t>(wait.count(), 0));
}

void Gate::Serve(const Shared& connection) {
    Connection& c = *connection;
    RequestStream stream(c.bytes, c.measure.size, c);
    bool closed = false;
    const bool close = c.ended || ++c.answered >= kRequestsPerConnection;
    const bool kept = answer_(stream, close, closed, c.tls) && !closed && !close;
    c.bytes.erase(0, c.measure.size);
    c.measure = {};
    c.deadline.reset();
    c.continued = false;
    c.since = Clock::now();
    if (!kept) return Forget(c);
    GiveBack(connection);
}

void Gate::GiveBack(const Shared& connection) {
    {
        std::lock_guard lock(handover_mutex_);
        if (!stopping_) {
            returned_.push_back(connection);
            Wake();
            return;
        }
    }
    Forget(*connection);
}

void Gate::Forget(Connection& connection) {
    if (connection.tls) {
        if (connection.handshaken) SSL_shutdown(connection.tls);
        SSL_free(connection.tls);
        connection.tls = nullptr;
    }
    if (connection.socket < 0) return;
    // Under the lock: the number may go to another file once it is closed.
    std::lock_guard lock(open_mutex_);
    open_.erase(connection.socket);
    // Ends the connection itself, not only this copy of its socket: a child process that got one before it was marked
    // to close on exec would keep the connection open, and a client that sent on it again would hear nothing.
    shutdown(connection.socket, SHUT_RDWR);
    close(std::exchange(connection.socket, -1));
}

}  // namespace littlesums::server
