// Where connections wait for their requests, so that a slow client costs no thread.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace httplib {
class Stream;
class ThreadPool;
}  // namespace httplib

namespace littlesums::server {

/// One thread reads every connection until its request has arrived whole, head and body, and only then hands it to
/// one of the workers, which answers it. A request that is not whole within `kRequestTime` of its first byte is cut
/// off, and so is a connection that sends nothing for `kIdleTime`. Bodies over `kMaxBodyBytes` get 413, and so that
/// many clients at once cannot fill the memory, a request gets 503 when those waiting hold too much already.
class Gate {
public:
    static constexpr auto kRequestTime = std::chrono::seconds(5);
    static constexpr auto kIdleTime = std::chrono::seconds(5);
    static constexpr size_t kMaxBodyBytes = 4 << 20;  // A TV that was offline for days sends all its traces at once.

    /// Answers the request that `stream` holds, as the library does: false, or `closed` set, ends the connection;
    /// `close` asks that it end after this reply. `tls` is the connection's, or null.
    using Answer = std::function<bool(httplib::Stream& stream, bool close, bool& closed, const SSL* tls)>;

    /// Speaks TLS when `tls` is given, which must outlive the gate.
    Gate(SSL_CTX* tls, size_t workers, Answer answer);
    /// Cuts every connection, and waits for the answers under way.
    ~Gate();

    /// Takes over the socket of a new connection. Safe from any thread.
    void Admit(int socket);

    struct Connection;  ///< One client's socket, and what it has sent.

private:
    using Shared = std::shared_ptr<Connection>;

    void Run();
    void Wake() const;
    void Welcome(int socket);
    void Progress(const Shared& connection);
    bool Receive(Connection& connection);
    void Refuse(Shared connection, const char* reply);
    void Close(Shared connection);
    void CheckTimes();
    int MillisecondsToNextCheck() const;

    void Serve(const Shared& connection);
    void GiveBack(const Shared& connection);
    void Forget(Connection& connection);

    SSL_CTX* const tls_;
    const Answer answer_;
    const int epoll_, wake_;
    std::atomic<bool> stopping_ = false;

    // The gate's own thread alone touches these.
    std::unordered_map<int, Shared> waiting_;
    size_t waiting_bytes_ = 0;  ///< What the connections in `waiting_` have read.
    std::vector<char> scratch_;

    std::mutex handover_mutex_;
    std::vector<int> arrived_;
    std::vector<Shared> returned_;

    std::mutex open_mutex_;
    std::set<int> open_;  ///< Every socket not yet closed, so that stopping can cut them.

    std::unique_ptr<httplib::ThreadPool> workers_;
    std::thread thread_;
};

}  // namespace littlesums::server
