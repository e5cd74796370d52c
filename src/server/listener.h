// One listening port: turns HTTP into calls of a Handler.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/message.h"

struct ssl_ctx_st;

namespace httplib {
class Server;
}

namespace littlesums::server {

class Gate;

class Listener {
public:
    struct Address {
        std::string host;
        int port = 0;                     ///< 0 takes a free one.
        std::string cert_file, key_file;  ///< Both empty for plain HTTP.
    };

    /// Throws an Error when it cannot listen. `handler` is called on several threads at once, each time for a request
    /// that has arrived whole within a few seconds of its first byte.
    Listener(const Address& address, Handler handler);
    /// Cuts the open connections and waits for the calls of the handler that are under way.
    ~Listener();

    /// This listener's origin for a client that knows the machine as `host`.
    std::string Url(const std::string& host) const;
    int Port() const { return port_; }

private:
    struct FreeTls {
        void operator()(ssl_ctx_st* tls) const;
    };

    std::unique_ptr<ssl_ctx_st, FreeTls> tls_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<Gate> gate_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace littlesums::server
