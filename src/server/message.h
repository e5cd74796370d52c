// Requests and replies as plain values, so that the routes can run without a socket.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace littlesums::server {

enum Status {
    kOk = 200,
    kAccepted = 202,
    kNoContent = 204,
    kPartialContent = 206,
    kBadRequest = 400,
    kUnauthorized = 401,
    kNotFound = 404,
    kGone = 410,
    kTooLarge = 413,
    kBadRange = 416,
    kTooManyRequests = 429,
    kServerError = 500,
    kServiceUnavailable = 503,
    kInsufficientStorage = 507,
};

/// As in a Range header: "5-9", "5-" (to the end), or "-9" (the last nine bytes).
struct ByteRange {
    std::optional<int64_t> first, last;
};

struct Request {
    bool post = false;  ///< Otherwise GET or HEAD.
    std::string path;   ///< Percent-decoded.
    std::string body;
    std::string origin;   ///< This server as the client named it: "https://host:4430".
    std::string cookies;  ///< The Cookie header.
    std::string peer;     ///< The client's IP address, as "127.0.0.2" or "::1", for per-device quotas.
    std::optional<ByteRange> range;
    int64_t time = 0;  ///< Of arrival, in Unix seconds: the only clock that expiry reads.
};

struct FilePart {
    std::string path;
    int64_t offset = 0, length = 0;
};

struct Reply {
    Status status = kOk;
    std::string body;
    std::string content_type = "text/plain; charset=utf-8";
    std::map<std::string, std::string> headers;
    std::optional<FilePart> file;  ///< Streamed in place of `body`.
};

using Handler = std::function<Reply(const Request&)>;

/// Thrown to end a request with `status`. The client reads the reason, so it holds nothing secret.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    Status status;
};

}  // namespace littlesums::server
