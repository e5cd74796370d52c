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
    /// The peer has stopped sending, and has yet to say whether it still listens: asked, it answers within a moment.
    kAsked,
    kGone,
};

/// Answers a request. While it waits it may ask `hearing` whether the peer still listens, as often as it likes, on the
/// thread that serves the connection: the first time after the peer has stopped sending, the answer's first bytes go
/// out to ask it, and kListening from then on means that it has said so, or has been silent too long to wait for.
using Answer = std::function<PeerReply(PeerRequest request, const std::function<Hearing()>& hearing)>;

/// Reads one request, has `answer` answer it and sends that. Blocks; shutting the socket down ends it early.
void ServeConnection(int socket, const Answer& answer);

/// What the socket shows of its peer now, from any thread: kGone once the peer has reset or the connection has gone,
/// kAsked once it has stopped sending, whether or not it has been asked yet, and else kListening.
Hearing Seen(int socket);

/// How many times connections have asked their sockets for bytes since the start, for tests that count what a request
/// costs.
uint64_t SocketReads();

}  // namespace engine::detail
