// The account, content and tracer server. `littlesums-server` runs one for several TVs; the app runs its own when it
// is given no other. docs/server.md lists the requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace littlesums {

struct ServerOptions {
    int port = 0;                ///< 0 takes a free one.
    std::string data_folder;     ///< Accounts, stars, traces and the outbox. Made when missing.
    std::string content_folder;  ///< The content files, by asset path.
    std::string cert_file;       ///< With `key_file`: HTTPS on all IPv4 addresses. Without: plain HTTP on loopback.
    std::string key_file;
    std::string content_url;  ///< Where another web server hosts the content folder; empty to serve it here.
    /// Free space in bytes to keep on the data folder's disk for the families already there: past it, new accounts,
    /// traces and larger values get 507.
    int64_t keep_free = int64_t{64} << 20;
};

/// Answers requests on its own threads from construction to destruction; both take milliseconds.
/// Nothing it stores depends on its port, so the next one may take another.
class Server {
public:
    /// Throws an Error when the port, the data folder or the certificate cannot be used.
    explicit Server(const ServerOptions& options);
    /// Cuts the open connections.
    ~Server();

    /// The address on this machine, without a closing slash: "http://127.0.0.1:4430".
    std::string Url() const;
    /// Where it can be reached: that address alone without a certificate, and with one, each of this machine's IPv4
    /// addresses as it has them now, those on a network first.
    std::vector<std::string> Urls() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace littlesums
