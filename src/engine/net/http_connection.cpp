#include "engine/net/http_connection.h"

#include <httplib.h>

#include <atomic>
#include <cstring>

namespace engine::detail {
namespace {

constexpr size_t kMostRequestBytes = 64 << 10;
constexpr timeval kPatience{.tv_sec = 10};

std::atomic<uint64_t> socket_reads = 0;

/// Ends after kMostRequestBytes, since the library sets no limit on the headers. The library reads a head a byte at a
/// time, so the bytes come through a buffer: one call of the system for each few kilobytes, not for each byte.
class LimitedStream : public httplib::Stream {
public:
    explicit LimitedStream(int socket) : socket_(socket) {
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    }

    /// The bytes that may still be read, those in the buffer among them.
    size_t Allowance() const { return unreceived_ + (end_ - next_); }

    ssize_t read(char* bytes, size_t size) override {
        if (next_ == end_) {
            // A large read, as of a body, goes straight to its place.
            if (size >= sizeof buffer_) return Receive(bytes, size, MSG_WAITALL);
            const ssize_t count = Receive(buffer_, sizeof buffer_, 0);
            if (count <= 0) return count;
            next_ = buffer_;
            end_ = buffer_ + count;
        }
        const size_t count = std::min<size_t>(size, end_ - next_);
        std::memcpy(bytes, next_, count);
        next_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, size_t size) override { return send(socket_, bytes, size, MSG_NOSIGNAL); }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    ssize_t Receive(char* bytes, size_t size, int flags) {
        if (unreceived_ == 0) return -1;
        ++socket_reads;
        const ssize_t count = recv(socket_, bytes, std::min(size, unreceived_), flags);
        if (count > 0) unreceived_ -= count;
        return count;
    }

    int socket_;
    size_t unreceived_ = kMostRequestBytes;
    char buffer_[4096];
    char* next_ = buffer_;
    char* end_ = buffer_;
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

PeerReply ReadAndAnswer(const httplib::Request& head, LimitedStream& stream,
                        const std::function<PeerReply(PeerRequest)>& answer) {
    if (head.has_header("Transfer-Encoding")) return {.status = 411};
    const uint64_t length = std::strtoull(head.get_header_value("Content-Length").c_str(), nullptr, 10);
    if (length > stream.Allowance()) return {.status = 413};
    std::string body(length, '\0');
    if (!ReadWhole(stream, body.data(), length)) return {.status = 400};
    return answer({head.method, head.target, std::move(body)});
}

}  // namespace

uint64_t SocketReads() { return socket_reads; }

void ServeConnection(int socket, const std::function<PeerReply(PeerRequest)>& answer) {
    LimitedStream stream(socket);
    Protocol protocol;
    protocol.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
        PeerReply reply = ReadAndAnswer(request, stream, answer);
        response.status = reply.status;
        response.body = std::move(reply.body);
        if (!reply.content_type.empty()) response.set_header("Content-Type", reply.content_type);
        if (!reply.allow.empty()) response.set_header("Allow", reply.allow);
        return httplib::Server::HandlerResponse::Handled;
    });
    bool closed = false;
    protocol.process_request(stream, /*close_connection=*/true, closed,
                             [](httplib::Request& request) { request.ranges.clear(); });
}

}  // namespace engine::detail
