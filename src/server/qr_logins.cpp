/*
 * Keeps the logins in one vector under one mutex, oldest first, and finds them by whichever secret
 * the caller holds. A login waits until Confirm stores a browser in it, and Collect then hands
 * that browser out a single time. Expired logins are erased on the way, by Start and by Find, so
 * no timer is needed.
 */
#include "server/qr_logins.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/base/digest.h"
#include "server/message.h"
#include "server/qr_picture.h"

namespace littlesums::server {
namespace {

constexpr int64_t kLifeSeconds = 5 * 60;
constexpr int64_t kCollectSeconds = 30;  // A confirmation in the last second must still reach the TV.

}  // namespace

QrLogin QrLogins::Start(const std::string& tv_origin, const std::string& phone_origin, const std::string& peer,
                        int64_t now) {
    const std::string page = fmt::format("{}{}", kPagePath, engine::RandomToken());
    const QrLogin login{.session = engine::RandomToken(),
                        .picture_url = fmt::format("{}{}{}.png", tv_origin, kPicturePath, engine::RandomToken()),
                        .link = phone_origin + page,
                        .expires = now + kLifeSeconds};
    std::lock_guard lock(mutex_);
    // Expired logins go first, or MakeRoom would count them against the address and push out one
    // that still runs.
    std::erase_if(entries_, [&](const Entry& entry) { return entry.expires <= now; });
    MakeRoom(peer);
    entries_.push_back({login, page, peer});
    return login;
}

// Erases at most one entry, which is enough as Start adds one at a time. The caller holds the
// lock.
void QrLogins::MakeRoom(const std::string& peer) {
    std::map<std::string_view, size_t> held;
    size_t most = 0;
    for (const Entry& entry : entries_) most = std::max(most, ++held[entry.peer]);
    // The entries stand oldest first.
    auto leaving = entries_.end();
    if (held[peer] >= kLoginsPerAddress) {
        leaving = std::ranges::find(entries_, peer, &Entry::peer);
    } else if (entries_.size() >= kMaxLogins) {
        leaving = std::ranges::find_if(entries_, [&](const Entry& entry) { return held[entry.peer] == most; });
    }
    if (leaving != entries_.end()) entries_.erase(leaving);
}

std::string QrLogins::Picture(const std::string& picture_url, int64_t now) {
    std::string link;
    {
        std::lock_guard lock(mutex_);
        const Entry* entry = Find(&Entry::picture_url, picture_url, now);
        if (!entry) throw Refusal(kNotFound, "not a QR picture of this server");
        if (!entry->picture.empty()) return entry->picture;
        link = entry->link;
    }
    // Drawing takes milliseconds, which the other logins and routes must not wait for.
    std::string picture = QrPicture(link);
    std::lock_guard lock(mutex_);
    // Looked up again, since while the lock was open the entry may have expired, made way or moved
    // within the vector. Two first requests at once may both draw.
    if (Entry* entry = Find(&Entry::picture_url, picture_url, now)) entry->picture = picture;
    return picture;
}

QrLogins::State QrLogins::Look(const std::string& page, const std::string& browser, int64_t now) {
    std::lock_guard lock(mutex_);
    return StateOf(Find(&Entry::page, page, now), browser);
}

QrLogins::State QrLogins::Confirm(const std::string& page, const std::string& browser, int64_t now) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(&Entry::page, page, now);
    if (StateOf(entry, browser) == State::Waiting) {
        entry->browser = browser;
        // Confirmed at second 299 of its 300, a login stays until 329; confirmed at second 10, it
        // keeps its 300.
        entry->expires = std::max(entry->expires, now + kCollectSeconds);
    }
    return StateOf(entry, browser);
}

std::optional<std::string> QrLogins::Collect(const std::string& session, int64_t now) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(&Entry::session, session, now);
    if (!entry || entry->collected) throw Refusal(kUnauthorized, "this QR code is no longer valid; ask for a new one");
    if (entry->browser.empty()) return {};
    // Marked rather than erased, so that the phone's page still shows Confirmed until the login
    // expires.
    entry->collected = true;
    return entry->browser;
}

// The pointer holds only while the caller keeps the lock: the next erase or push_back may move the
// entries.
QrLogins::Entry* QrLogins::Find(std::string Entry::* field, const std::string& value, int64_t now) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.expires <= now; });
    const auto found = std::ranges::find(entries_, value, field);
    return found == entries_.end() ? nullptr : &*found;
}

QrLogins::State QrLogins::StateOf(const Entry* entry, const std::string& browser) {
    if (!entry) return State::Gone;
    if (entry->browser.empty()) return State::Waiting;
    return entry->browser == browser ? State::Confirmed : State::Gone;
}

}  // namespace littlesums::server
