// The connections of one listener by the address that each comes from, and what each holds of requests not yet
// whole: the bookkeeping that keeps one device from taking what the others need.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/listener.h"

namespace littlesums::server {

/// One client's connection, as the bookkeeping sees it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    /// Ends it. Safe from any thread.
    virtual void Cut() = 0;
    virtual void Start() = 0;
};

/// Raises this process's soft limit on open files to its hard one, and tells how many connections the limit
/// leaves room for: two descriptors each, a socket and the file that it is sent, beside those open now, those that
/// `threads` more I/O threads take and a spare for the disk and a second, small listener.
size_t ConnectionsThatFit(unsigned threads);

/// Safe from any thread.
class Peers {
public:
    /// `limits.open` must be given, and the other caps no larger.
    explicit Peers(const ConnectionLimits& limits) : limits_(limits) {}

    uint64_t NextId();
    /// Takes in a new connection, pushing out, to make room, the one of its own address that has waited longest, or
    /// of all the waiting ones, or of the address with the most. False once stopped.
    bool Admit(uint64_t id, const std::shared_ptr<Connection>& connection, const std::string& peer);
    /// Between requests and while one arrives, a connection waits; while it is answered, it does not.
    void SetWaiting(uint64_t id, bool waiting);
    void Forget(uint64_t id);
    /// Counts that connection `id` now holds `bytes` of a request not yet whole. False when its request is to be
    /// refused: its address holds more than its share, or all hold more than the whole and its address the most.
    /// When another address holds the most, its largest request makes way instead, and its connection is cut.
    bool Hold(uint64_t id, size_t bytes);
    /// Takes no more connections, and gives those still open.
    std::vector<std::shared_ptr<Connection>> Stop();

private:
    struct Address {
        size_t entries = 0;      ///< Connections not yet forgotten, cut ones too.
        size_t connections = 0;  ///< Those not cut.
        size_t held = 0;         ///< What those not cut hold.
    };
    struct Entry {
        std::weak_ptr<Connection> connection;
        std::string peer;
        Address* address;
        uint64_t id;                                  ///< In the order of opening.
        std::chrono::steady_clock::time_point since;  ///< When it last began to wait.
        size_t held = 0;
        bool waiting = true, cut = false;
    };
    using Entries = std::unordered_map<uint64_t, Entry>;

    /// Of the entries that `matches`, the one that has waited longest, the waiting before those being answered; none
    /// when none does.
    template <class Matches>
    Entry* Oldest(Matches matches);
    /// Marks `entry` cut and gives its connection, to be cut once the lock is let go.
    std::shared_ptr<Connection> MakeWay(Entry* entry);

    const ConnectionLimits limits_;
    std::mutex mutex_;
    bool stopping_ = false;
    uint64_t next_id_ = 0;
    Entries open_;
    std::unordered_map<std::string, Address> addresses_;
    size_t connections_ = 0;  ///< Not cut, over all addresses.
    size_t held_ = 0;         ///< By those not cut, over all addresses.
};

}  // namespace littlesums::server
