#include "engine/net/http_connection.h"

#include <fmt/core.h>
#include <httplib.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace engine::detail {
namespace {

constexpr size_t kMostRequestBytes = 64 << 10;
/// A phone's browser sends a head of about a kilobyte. A head beyond these is refused before it is parsed, so that
/// whatever a device sends costs little to turn away.
constexpr size_t kMostHeadBytes = 8 << 10, kMostFields = 100;
constexpr timeval kPatience{.tv_sec = 10};
/// How long a peer that has stopped sending may take to say whether it still listens. Either way it takes a round
/// trip, which on a home network is some milliseconds, a phone that has dozed off some hundreds.
constexpr auto kLongestAsking = std::chrono::seconds(1);
/// How every answer begins, whatever its status.
constexpr std::string_view kAnswerBegins = "HTTP/1.1 ";

std::atomic<uint64_t> socket_reads = 0;

enum class Head { kWhole, kTooLarge, kUnfinished };

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// Ends after kMostRequestBytes, and a head after kMostHeadBytes or kMostFields, since the library bounds neither. The
/// library reads a head a byte at a time, so the bytes come through a buffer: one call of the system for each few
/// kilobytes, not for each byte.
class LimitedStream : public httplib::Stream {
public:
    explicit LimitedStream(int socket) : socket_(socket) {
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    }

    /// Reads up to the end of the head, and no further than a head may go. Lines end at '\n', as for the library:
    /// the head ends with the first line after the request line that holds nothing but "\r\n".
    Head ReadHead() {
        size_t line = 0, lines = 0;
        for (char* scanned = buffer_;; ++scanned) {
            if (scanned == end_) {
                if (end_ == buffer_ + sizeof buffer_) return Head::kTooLarge;
                const ssize_t count = Receive(end_, buffer_ + sizeof buffer_ - end_, 0);
                if (count <= 0) return Head::kUnfinished;
                end_ += count;
            }
            if (*scanned != '\n') continue;
            const size_t length = scanned + 1 - buffer_ - line;
            if (lines > 0 && length == 2 && buffer_[line] == '\r') return Head::kWhole;
            if (++lines > kMostFields + 1) return Head::kTooLarge;
            line += length;
        }
    }
    /// The head's first line, once it has been read.
    std::string_view RequestLine() const {
        const std::string_view read(next_, end_);
        return read.substr(0, read.find('\n'));
    }

    /// The bytes that may still be read, those in the buffer among them.
    size_t Allowance() const { return unreceived_ + (end_ - next_); }

    /// Takes every field of that name out of the head, which has been read whole.
    void DropField(std::string_view name) {
        char* line = std::find(next_, end_, '\n');  // the end of the request line
        while (line != end_) {
            char* const begins = line + 1;
            char* const ends = std::find(begins, end_, '\n');
            const std::string_view text(begins, ends - begins);
            if (ends == end_ || text == "\r") return;
            if (const size_t colon = text.find(':');
                colon == name.size() && EqualsIgnoringCase(text.substr(0, colon), name)) {
                end_ = std::copy(ends + 1, end_, begins);
            } else {
                line = ends;
            }
        }
    }

    /// Whether the peer still listens. One that has stopped sending may have closed the connection or only its own
    /// half of it, which look the same from here until it is sent something. It takes the answer's first bytes, which
    /// are the same whatever the answer, when it listens, and refuses them with a reset when it has closed; so they go
    /// out to ask, and its acknowledgement or its reset tells. One that has said neither after kLongestAsking is taken
    /// to listen.
    Hearing PeerHearing() {
        const Hearing seen = Seen(socket_);
        if (seen != Hearing::kAsked) return seen;
        if (!asked_at_) {
            const ssize_t count = Send(kAnswerBegins.data(), kAnswerBegins.size());
            if (count < 0) return Hearing::kGone;
            ahead_ = count;
            asked_at_ = std::chrono::steady_clock::now();
            // A peer on this machine has mostly answered by now.
            if (Seen(socket_) == Hearing::kGone) return Hearing::kGone;
        }
        // Nothing else has been sent, so nothing waits to be acknowledged once the peer has taken those bytes.
        int unacknowledged = 0;
        if (ioctl(socket_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0) {
            return Seen(socket_) == Hearing::kGone ? Hearing::kGone : Hearing::kListening;
        }
        return std::chrono::steady_clock::now() - *asked_at_ < kLongestAsking ? Hearing::kAsked : Hearing::kListening;
    }

    ssize_t read(char* bytes, size_t size) override {
        if (next_ == end_) {
            // A large read, as of a body, goes straight to its place.
            if (size >= kRefill) return Receive(bytes, size, MSG_WAITALL);
            const ssize_t count = Receive(buffer_, kRefill, 0);
            if (count <= 0) return count;
            next_ = buffer_;
            end_ = buffer_ + count;
        }
        const size_t count = std::min<size_t>(size, end_ - next_);
        std::memcpy(bytes, next_, count);
        next_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, size_t size) override {
        // The library writes the answer's beginning first, and in one piece.
        const size_t ahead = std::exchange(ahead_, 0);
        if (ahead > 0 && std::string_view(bytes, size).starts_with(kAnswerBegins.substr(0, ahead))) {
            const ssize_t count = Send(bytes + ahead, size - ahead);
            return count < 0 ? count : count + static_cast<ssize_t>(ahead);
        }
        return Send(bytes, size);
    }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    /// How much a read for a few bytes asks the system for.
    static constexpr size_t kRefill = 4096;

    ssize_t Receive(char* bytes, size_t size, int flags) {
        if (unreceived_ == 0) return -1;
        ++socket_reads;
        const ssize_t count = recv(socket_, bytes, std::min(size, unreceived_), flags);
        if (count > 0) unreceived_ -= count;
        return count;
    }
    ssize_t Send(const char* bytes, size_t size) { return send(socket_, bytes, size, MSG_NOSIGNAL); }

    int socket_;
    size_t unreceived_ = kMostRequestBytes;
    char buffer_[kMostHeadBytes];
    char* next_ = buffer_;
    char* end_ = buffer_;
    /// How much of the answer's beginning has gone out ahead of it, and when, to ask whether the peer listens.
    size_t ahead_ = 0;
    std::optional<std::chrono::steady_clock::time_point> asked_at_;
};

/// Reads until `size` bytes have come, or fails.
bool ReadWhole(LimitedStream& stream, char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t count = stream.read(bytes, size);
        if (count <= 0) return false;
        bytes += count;
        size -= count;
    }
    return true;
}

/// The library's parser and writer, without its sockets and threads, which cannot be stopped promptly.
struct Protocol : httplib::Server {
    using Server::process_request;
};

PeerReply ReadAndAnswer(const httplib::Request& head, LimitedStream& stream, const Answer& answer) {
    if (head.has_header("Transfer-Encoding")) return {.status = 411};
    const uint64_t length = std::strtoull(head.get_header_value("Content-Length").c_str(), nullptr, 10);
    if (length > stream.Allowance()) return {.status = 413};
    std::string body(length, '\0');
    if (!ReadWhole(stream, body.data(), length)) return {.status = 400};
    return answer({head.method, head.target, std::move(body)}, [&] { return stream.PeerHearing(); });
}

/// Those of HTTP. Any other is refused before the library's parser sees it, which would take it for a malformed
/// request.
bool IsMethod(std::string_view method) {
    static constexpr std::string_view kMethods[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                                    "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return std::ranges::find(kMethods, method) != std::end(kMethods);
}

/// Whether the request line begins with a method, well formed whether or not it is one of HTTP's.
bool BeginsWithAMethod(std::string_view line) {
    const std::string_view method = line.substr(0, line.find(' '));
    return !method.empty() && method.size() < line.size() &&
           std::ranges::all_of(
               method,
               [](unsigned char c) {
                   return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
               });
}

void Refuse(int socket, int status, std::string_view reason) {
    const std::string answer =
        fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, reason);
    send(socket, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace

uint64_t SocketReads() { return socket_reads; }

Hearing Seen(int socket) {
    pollfd state{.fd = socket, .events = POLLRDHUP};
    const short seen = poll(&state, 1, 0) > 0 ? state.revents : 0;
    if ((seen & (POLLHUP | POLLERR)) != 0) return Hearing::kGone;
    return (seen & POLLRDHUP) != 0 ? Hearing::kAsked : Hearing::kListening;
}

void ServeConnection(int socket, const Answer& answer) {
    LimitedStream stream(socket);
    switch (stream.ReadHead()) {
        case Head::kTooLarge: return Refuse(socket, 431, "Request Header Fields Too Large");
        case Head::kWhole:
            if (const std::string_view line = stream.RequestLine();
                BeginsWithAMethod(line) && !IsMethod(line.substr(0, line.find(' ')))) {
                return Refuse(socket, 501, "Not Implemented");
            }
            // No answer is ever a part of one, so a Range field changes nothing. The library would answer 416 to one
            // that it cannot read, whatever the target, before the request is handed out.
            stream.DropField("Range");
            break;
        case Head::kUnfinished: break;  // the parser refuses what there is
    }
    Protocol protocol;
    protocol.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
        PeerReply reply = ReadAndAnswer(request, stream, answer);
        response.status = reply.status;
        response.body = std::move(reply.body);
        if (!reply.content_type.empty()) response.set_header("Content-Type", reply.content_type);
        if (!reply.allow.empty()) response.set_header("Allow", reply.allow);
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library offers ranges in its answer to every HEAD, though none of our answers is ever a part of one.
    protocol.set_post_routing_handler(
        [](const httplib::Request&, httplib::Response& response) { response.headers.erase("Accept-Ranges"); });
    bool closed = false;
    protocol.process_request(stream, /*close_connection=*/true, closed, nullptr);
}

}  // namespace engine::detail
