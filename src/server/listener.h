// One listening port: turns HTTP into calls of a Handler.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/message.h"

namespace httplib {
class Server;
}

namespace littlesums::server {

class Listener {
public:
    struct Address {
        std::string host;
        int port = 0;                     ///< 0 takes a free one.
        std::string cert_file, key_file;  ///< Both empty for plain HTTP.
    };

    /// Throws an Error when it cannot listen. `handler` is called on several threads at once.
    Listener(const Address& address, Handler handler);
    /// Cuts the open connections and waits for the calls of the handler that are under way.
    ~Listener();

    /// This listener's origin for a client that knows the machine as `host`.
    std::string Url(const std::string& host) const;

private:
    std::unique_ptr<httplib::Server> http_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace littlesums::server
