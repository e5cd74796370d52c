// One listening port: turns HTTP into calls of a Handler.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/message.h"

namespace littlesums::server {

/// What one client may cost. docs/server.md gives the reasons for the defaults.
struct ConnectionLimits {
    std::chrono::milliseconds idle_time = std::chrono::seconds(5);     ///< Between requests, before the first byte.
    std::chrono::milliseconds request_time = std::chrono::seconds(5);  ///< From a request's first byte to its last.
    /// A reply must be sent whole within `reply_time`, and a second more for each `slowest_reply` bytes of its body.
    std::chrono::milliseconds reply_time = std::chrono::seconds(30);
    size_t slowest_reply = 64 << 10;
    size_t max_head = 64 << 10;
    size_t max_body = 4 << 20;  // A TV that was offline for days sends all its traces at once.
    size_t requests_per_connection = 100;
    /// Connections open from one address; beyond, its own that has waited longest makes way.
    size_t per_address = 32;
    /// Bytes of requests not yet whole from one address; beyond, its request gets 503.
    size_t buffered_per_address = 16 << 20;
    /// The last lines, over all addresses: connections waiting for a request, beyond which the one that has waited
    /// longest makes way; bytes of requests not yet whole, beyond which the address that holds the most makes way;
    /// and connections open, beyond which the oldest of the address with the most makes way. 0 for `open` leaves
    /// room for as many as the limit on open files allows, once raised; the caps above are kept below it.
    size_t waiting = 512;
    size_t buffered = 64 << 20;
    size_t open = 0;
};

/// Reads and writes on a few threads of its own without waiting for any client, and calls the handler on a small
/// pool of others, since it may wait for the disk.
class Listener {
public:
    struct Address {
        std::string host;
        int port = 0;                     ///< 0 takes a free one.
        std::string cert_file, key_file;  ///< Both empty for plain HTTP.
    };

    /// Tells the requests that wait for nothing, not even the disk, and so are answered on the I/O threads.
    using Quick = std::function<bool(const Request&)>;

    /// Throws an Error when it cannot listen. `handler` is called on several threads at once, each time for a request
    /// that has arrived whole within `limits.request_time` of its first byte.
    Listener(const Address& address, const ConnectionLimits& limits, Handler handler, Quick quick = {});
    Listener(const Address& address, Handler handler) : Listener(address, ConnectionLimits{}, std::move(handler)) {}
    /// Cuts the open connections and waits for the calls of the handler that are under way.
    ~Listener();

    /// This listener's origin for a client that knows the machine as `host`.
    std::string Url(const std::string& host) const;
    int Port() const { return port_; }

    struct Parts;

private:
    std::shared_ptr<Parts> parts_;
    std::string scheme_;
    int port_ = 0;
};

}  // namespace littlesums::server
