// One accepted socket of an HttpListener, from request to answer.
#pragma once

#include <functional>
#include <string>

namespace engine::detail {

struct PeerRequest {
    std::string method, target, body;
};

struct PeerReply {
    int status = 500;
    std::string body, content_type;
};

/// Reads one request, has `answer` answer it and sends that. Blocks; shutting the socket down ends it early.
void ServeConnection(int socket, const std::function<PeerReply(PeerRequest)>& answer);

}  // namespace engine::detail
