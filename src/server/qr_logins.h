// The QR logins under way. A TV starts one and shows its link; a phone confirms it; the TV collects the account.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/store.h"

namespace littlesums::server {

/// Three separate secrets, so that whoever sees the screen still cannot collect the login.
struct QrLogin {
    std::string session;      ///< The TV polls with it.
    std::string picture_url;  ///< The TV fetches the code here.
    std::string link;         ///< What the code holds.
    int64_t expires = 0;
    std::string browser;  ///< The phone that confirmed; empty until one has.
};

/// Safe from any thread. Each login lasts five minutes, is confirmed once and collected once.
///
/// Anyone may start a login, so that one device cannot push out the logins of the others, each address holds at most
/// `kLoginsPerAddress`, and its oldest makes way for its newest. Past `kMaxLogins` in all, the oldest login of the
/// address that holds the most makes way.
class QrLogins {
public:
    static constexpr std::string_view kPagePath = "/confirm/";
    static constexpr std::string_view kPicturePath = "/qr/";
    static constexpr size_t kLoginsPerAddress = 32;
    static constexpr size_t kMaxLogins = 1000;

    /// The origins are where the TV and the phone reach this server; `peer` is the TV's address.
    QrLogin Start(const std::string& tv_origin, const std::string& phone_origin, const std::string& peer, int64_t now);

    /// The PNG at `picture_url`, drawn once; refuses any address that `Start` did not give out with 404.
    std::string Picture(const std::string& picture_url, int64_t now);

    enum class State { Waiting, Confirmed, Gone };
    /// How the link with the path `page` stands for this browser: Gone once another has used it.
    State Look(const std::string& page, const std::string& browser, int64_t now);
    /// Confirms a waiting link, and tells how it then stands.
    State Confirm(const std::string& page, const std::string& browser, int64_t now);

    /// The browser that confirmed, or none yet. Refuses an unknown, expired or collected session with 401.
    std::optional<std::string> Collect(const std::string& session, int64_t now);

private:
    struct Entry : QrLogin {
        std::string page;
        std::string peer;
        std::string picture;  ///< Empty until it is first asked for.
        bool collected = false;
    };

    Entry* Find(std::string Entry::* field, const std::string& value, int64_t now);
    void MakeRoom(const std::string& peer);
    static State StateOf(const Entry* entry, const std::string& browser);

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace littlesums::server
