#include "engine/net/http_connection.h"

#include <httplib.h>

namespace engine::detail {
namespace {

constexpr size_t kMostRequestBytes = 64 << 10;
constexpr timeval kPatience{.tv_sec = 10};

/// Ends after kMostRequestBytes, since the library sets no limit on the headers.
class LimitedStream : public httplib::Stream {
public:
    explicit LimitedStream(int socket) : socket_(socket) {
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    }

    size_t Allowance() const { return allowance_; }

    ssize_t read(char* bytes, size_t size) override {
        if (size > allowance_) return -1;
        allowance_ -= size;
        return recv(socket_, bytes, size, MSG_WAITALL);
    }
    ssize_t write(const char* bytes, size_t size) override { return send(socket_, bytes, size, MSG_NOSIGNAL); }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    int socket_;
    size_t allowance_ = kMostRequestBytes;
};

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
    if (length > 0 && stream.read(body.data(), length) != length) return {.status = 400};
    return answer({head.method, head.target, std::move(body)});
}

}  // namespace

void ServeConnection(int socket, const std::function<PeerReply(PeerRequest)>& answer) {
    LimitedStream stream(socket);
    Protocol protocol;
    protocol.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
        PeerReply reply = ReadAndAnswer(request, stream, answer);
        response.status = reply.status;
        response.body = std::move(reply.body);
        if (!reply.content_type.empty()) response.set_header("Content-Type", reply.content_type);
        return httplib::Server::HandlerResponse::Handled;
    });
    bool closed = false;
    protocol.process_request(stream, /*close_connection=*/true, closed,
                             [](httplib::Request& request) { request.ranges.clear(); });
}

}  // namespace engine::detail
