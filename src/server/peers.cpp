#include "server/peers.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "engine/base/log.h"

namespace littlesums::server {
namespace {

using Clock = std::chrono::steady_clock;

// Beside the connections: the data store and its journal, the outbox, the log, the programs that the app starts,
// and the confirmation page's listener with its threads and its few connections.
constexpr size_t kSpareDescriptors = 256;
// Each I/O thread's context waits on a few descriptors of its own.
constexpr size_t kDescriptorsPerThread = 4;
// Below this, the last lines come before the limits per address do: say so.
constexpr size_t kFewConnections = 1024;

/// Raises the soft limit on open files to the hard one, and gives it.
size_t RaisedLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
    if (files.rlim_cur < files.rlim_max) {
        const rlim_t soft = files.rlim_cur;
        files.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) files.rlim_cur = soft;
    }
    return static_cast<size_t>(std::min<rlim_t>(files.rlim_cur, 1 << 30));
}

size_t OpenDescriptors() {
    std::error_code error;
    const auto listed = std::filesystem::directory_iterator("/proc/self/fd", error);
    return error ? 64 : static_cast<size_t>(std::distance(begin(listed), end(listed)));
}

}  // namespace

size_t ConnectionsThatFit(unsigned threads) {
    const size_t limit = RaisedLimit();
    const size_t taken = OpenDescriptors() + threads * kDescriptorsPerThread + kSpareDescriptors;
    const size_t fit = std::max<size_t>(limit > taken ? (limit - taken) / 2 : 0, 16);
    if (fit < kFewConnections) {
        engine::Log::Warning(
            "open files are limited to {}, room for {} connections: raise the limit (ulimit -n, or LimitNOFILE of a "
            "service) for a network with many devices",
            limit, fit);
    }
    return fit;
}

uint64_t Peers::NextId() {
    std::lock_guard lock(mutex_);
    return next_id_++;
}

template <class Matches>
Peers::Entry* Peers::Oldest(Matches matches) {
    Entry* oldest = nullptr;
    for (auto& [_, entry] : open_) {
        if (entry.cut || !matches(entry)) continue;
        // A waiting connection before one that is answered, then the one that began to wait first; ties go to the
        // one opened first.
        if (!oldest || std::tuple(!entry.waiting, entry.since, entry.id) <
                           std::tuple(!oldest->waiting, oldest->since, oldest->id)) {
            oldest = &entry;
        }
    }
    return oldest;
}

std::shared_ptr<Connection> Peers::MakeWay(Entry* entry) {
    if (!entry) return nullptr;
    entry->cut = true;
    --entry->address->connections;
    entry->address->held -= entry->held;
    held_ -= entry->held;
    --connections_;
    return entry->connection.lock();
}

bool Peers::Admit(uint64_t id, const std::shared_ptr<Connection>& connection, const std::string& peer) {
    std::vector<std::shared_ptr<Connection>> pushed_out;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        Address& address = addresses_[peer];
        if (address.connections >= limits_.per_address) {
            pushed_out.push_back(MakeWay(Oldest([&](const Entry& entry) { return entry.address == &address; })));
        }
        const auto waiting =
            std::ranges::count_if(open_, [](const auto& item) { return item.second.waiting && !item.second.cut; });
        if (static_cast<size_t>(waiting) >= limits_.waiting) {
            pushed_out.push_back(MakeWay(Oldest([](const Entry& entry) { return entry.waiting; })));
        }
        // So that the caps, not the open files running out, decide who makes way.
        if (connections_ >= limits_.open) {
            const auto most =
                std::ranges::max_element(addresses_, {}, [](const auto& item) { return item.second.connections; });
            const Address* heaviest = &most->second;
            pushed_out.push_back(MakeWay(Oldest([&](const Entry& entry) { return entry.address == heaviest; })));
        }
        ++address.entries;
        ++address.connections;
        ++connections_;
        open_.emplace(id, Entry{connection, peer, &address, id, Clock::now()});
    }
    for (const auto& pushed : pushed_out) {
        if (pushed) pushed->Cut();
    }
    return true;
}

void Peers::SetWaiting(uint64_t id, bool waiting) {
    std::lock_guard lock(mutex_);
    if (const auto found = open_.find(id); found != open_.end()) {
        found->second.waiting = waiting;
        if (waiting) found->second.since = Clock::now();
    }
}

void Peers::Forget(uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(id);
    if (found == open_.end()) return;
    Entry& entry = found->second;
    Address& address = *entry.address;
    if (!entry.cut) {
        --address.connections;
        address.held -= entry.held;
        held_ -= entry.held;
        --connections_;
    }
    if (--address.entries == 0) addresses_.erase(entry.peer);
    open_.erase(found);
}

bool Peers::Hold(uint64_t id, size_t bytes) {
    std::shared_ptr<Connection> pushed;
    {
        std::lock_guard lock(mutex_);
        const auto found = open_.find(id);
        if (found == open_.end()) return bytes == 0;
        Entry& entry = found->second;
        const bool more = bytes > entry.held;
        if (!entry.cut) {
            entry.address->held = entry.address->held - entry.held + bytes;
            held_ = held_ - entry.held + bytes;
        }
        entry.held = bytes;
        if (entry.cut) return !more;
        if (!more) return true;
        Address& own = *entry.address;
        if (own.held > limits_.buffered_per_address) return false;
        if (held_ > limits_.buffered) {
            // The address that holds the most makes way: this one's own request, or another's largest.
            const auto most =
                std::ranges::max_element(addresses_, {}, [](const auto& item) { return item.second.held; });
            if (most->second.held <= own.held) return false;
            Entry* largest = nullptr;
            for (auto& [_, other] : open_) {
                if (!other.cut && other.address == &most->second && (!largest || other.held > largest->held)) {
                    largest = &other;
                }
            }
            pushed = MakeWay(largest);
        }
    }
    if (pushed) pushed->Cut();
    return true;
}

std::vector<std::shared_ptr<Connection>> Peers::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    std::vector<std::shared_ptr<Connection>> open;
    for (const auto& [_, entry] : open_) {
        if (auto connection = entry.connection.lock()) open.push_back(std::move(connection));
    }
    return open;
}

}  // namespace littlesums::server
