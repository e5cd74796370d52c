// Verification codes for the phone-number login.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace littlesums::server {

/// There is no SMS gateway: the valid codes stand in an outbox file that only the server's owner can read, one
/// "<phone> <code>" to a line. A code lasts five minutes and five tries. Safe from any thread.
///
/// So that one device cannot use up the codes of all, each address may ask for codes for `kNumbersPerAddress`
/// numbers at a time, and the server holds `kMaxCodes` in all. A code is never taken back early, which would renew
/// its tries.
class PhoneCodes {
public:
    static constexpr size_t kNumbersPerAddress = 16;
    static constexpr size_t kMaxCodes = 1000;

    explicit PhoneCodes(std::string outbox_path) : outbox_path_(std::move(outbox_path)) {}

    /// Refuses what is not a phone number with 400, and a new number past the quotas with 429. Asking again within
    /// the five minutes brings neither a new code nor new tries, and 429 once they are used up. `peer` is the
    /// address that asks.
    void Send(const std::string& phone, const std::string& peer, int64_t now);
    /// Uses the code up; refuses a wrong one with 401.
    void Redeem(const std::string& phone, const std::string& code, int64_t now);

private:
    struct Code {
        std::string digits;
        int64_t expires = 0;
        int tries_left = 0;
        std::string peer;  ///< Who first asked for it.
    };

    void DropExpired(int64_t now);
    void WriteOutbox() const;

    const std::string outbox_path_;
    std::mutex mutex_;
    std::map<std::string, Code> codes_;
};

}  // namespace littlesums::server
