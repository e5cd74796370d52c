// One accepted socket of an HttpListener, from request to answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine::detail {

struct PeerRequest {
    std::string method, target, body;
    /// The peer's address, "192.168.1.7": filled in by the listener, not read off the wire.
    std::string device;
};

struct PeerReply {
    int status = 500;
    std::string body, content_type;
    /// With 405: the methods that the target takes.
    std::string allow;
};

/// Answers a request. While it waits it may ask `gone` whether the peer has closed the connection, which the peer may
/// take a moment to tell: it is asked, and answers before the next look.
using Answer = std::function<PeerReply(PeerRequest request, const std::function<bool()>& gone)>;

/// Reads one request, has `answer` answer it and sends that. Blocks; shutting the socket down ends it early.
void ServeConnection(int socket, const Answer& answer);

/// How many times connections have asked their sockets for bytes since the start, for tests that count what a request
/// costs.
uint64_t SocketReads();

}  // namespace engine::detail
