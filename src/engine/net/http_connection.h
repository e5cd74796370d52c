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

/// Whether an answer could still reach the peer.
enum class Hearing {
    kListening,
    /// The peer has stopped sending, and has been asked whether it still listens: it answers within a moment.
    kAsked,
    kGone,
};

/// Answers a request. While it waits it may ask `hearing` whether the peer still listens, as often as it likes.
using Answer = std::function<PeerReply(PeerRequest request, const std::function<Hearing()>& hearing)>;

/// Reads one request, has `answer` answer it and sends that. Blocks; shutting the socket down ends it early.
void ServeConnection(int socket, const Answer& answer);

/// How many times connections have asked their sockets for bytes since the start, for tests that count what a request
/// costs.
uint64_t SocketReads();

}  // namespace engine::detail
