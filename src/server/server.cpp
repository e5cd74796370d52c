#include "server/server.h"

#include <ctime>
#include <mutex>
#include <optional>

#include "engine/base/error.h"
#include "engine/net/addresses.h"
#include "server/listener.h"
#include "server/phone_origin.h"
#include "server/routes.h"

namespace littlesums {

using namespace server;

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kAllAddresses[] = "0.0.0.0";
constexpr size_t kLanConnections = 64;

/// A content file is only looked up; a thread that sends files waits for nothing else.
bool IsContentFile(const Request& request) { return !request.post && request.path.starts_with("/content/"); }

}  // namespace

struct Server::Parts {
    explicit Parts(const ServerOptions& options)
        : secure(!options.cert_file.empty()),
          routes(
              options,
              [this](const Request& request) {
                  return secure ? PhoneOrigin(request.origin, "https", listener.Port(), engine::OwnAddresses())
                                : OpenLanPage();
              },
              [] { return std::time(nullptr); }),
          listener(
              {secure ? kAllAddresses : kLoopback, options.port, options.cert_file, options.key_file}, {},
              [this](const Request& request) { return routes.Answer(request); }, IsContentFile) {}

    /// A phone cannot reach loopback, so the confirmation page alone gets a listener on the LAN, once it is needed.
    std::string OpenLanPage() {
        std::lock_guard lock(lan_mutex);
        if (!lan_listener) {
            // It sends no files, and the main listener leaves room for its few connections.
            lan_listener.emplace(Listener::Address{kAllAddresses}, ConnectionLimits{.open = kLanConnections},
                                 [this](const Request& request) { return routes.AnswerPhone(request); });
        }
        // Looked up for each code: the TV may have joined a network since the last one.
        return PhoneOrigin("", "http", lan_listener->Port(), engine::OwnAddresses());
    }

    // Each listener stops before the members that its requests use.
    const bool secure;
    Routes routes;
    std::mutex lan_mutex;
    std::optional<Listener> lan_listener;
    Listener listener;
};

Server::Server(const ServerOptions& options) {
    if (options.cert_file.empty() != options.key_file.empty()) {
        throw engine::Error("HTTPS needs both a certificate and its key; give both or neither");
    }
    parts_ = std::make_unique<Parts>(options);
}

Server::~Server() = default;

std::string Server::Url() const { return parts_->listener.Url(kLoopback); }

std::vector<std::string> Server::Urls() const {
    if (!parts_->secure) return {Url()};
    std::vector<std::string> urls;
    for (const std::string& address : engine::OwnAddresses()) urls.push_back(parts_->listener.Url(address));
    if (urls.empty()) urls.push_back(Url());
    return urls;
}

}  // namespace littlesums
