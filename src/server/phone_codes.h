// Verification codes for the phone-number login.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace littlesums::server {

/// There is no SMS gateway: the valid codes stand in an outbox file that only the server's owner can read, one
/// "<phone> <code>" to a line. A code lasts five minutes, and none outlives the server: the list that a server left
/// behind is emptied as the next one starts. The list holds only codes that can still log in: a code leaves it within
/// a second of expiring, by the clock, and as soon as its number is locked. Safe from any thread.
///
/// So that one device cannot use up the codes of all, each address may ask for codes for `kNumbersPerAddress`
/// numbers at a time, and the server holds `kMaxCodes` in all. A code is never taken back early, which would renew
/// its tries.
///
/// So that guessing stays hopeless and a device that guesses locks out only itself, the wrong codes count against
/// the number, each for a day, by the address that sent them: each address has `kTriesPerCode` tries at each code
/// and `kWrongPerAddress` wrong ones a day, and all addresses together `kWrongPerNumber` a day. Wrong codes are
/// remembered for at most `kMaxTriedNumbers` numbers.
class PhoneCodes {
public:
    static constexpr size_t kNumbersPerAddress = 16;
    static constexpr size_t kMaxCodes = 1000;
    static constexpr size_t kTriesPerCode = 5;
    static constexpr size_t kWrongPerAddress = 10;
    static constexpr size_t kWrongPerNumber = 30;
    static constexpr size_t kMaxTriedNumbers = 100'000;

    /// The time now, in seconds, as the requests' times give it.
    using Clock = std::function<int64_t()>;

    /// Empties the outbox that an earlier run left, however it ended; its folder must exist. Until destroyed, drops
    /// the codes that expire by `clock` from the outbox once a second.
    PhoneCodes(std::string outbox_path, Clock clock);

    /// Refuses what is not a phone number with 400, and a new number past the quotas with 429. Asking again within
    /// the five minutes brings neither a new code nor new tries, and 429 once the tries of `peer`, the address that
    /// asks, are used up.
    void Send(const std::string& phone, const std::string& peer, int64_t now);
    /// Uses the code up; refuses a wrong one with 401, and so any once `peer` has used up its tries.
    void Redeem(const std::string& phone, const std::string& code, const std::string& peer, int64_t now);

private:
    struct Code {
        std::string digits;
        int64_t expires = 0;
        std::string peer;                     ///< Who first asked for it.
        std::map<std::string, size_t> wrong;  ///< By address.
    };
    struct WrongCode {
        int64_t time = 0;
        std::string peer;
    };
    /// The wrong codes of the last day, by number, oldest first.
    using WrongCodes = std::map<std::string, std::vector<WrongCode>>;

    /// Whether `peer` has tries left at the code of `phone` that `code` points to, or at a new one.
    bool MayTry(const std::string& phone, const std::string& peer, const Code* code) const;
    /// Whether it dropped any code.
    bool DropExpired(int64_t now);
    void WriteOutbox() const;
    void Sweep(const std::stop_token& stop);

    const std::string outbox_path_;
    std::mutex mutex_;
    std::map<std::string, Code> codes_;
    WrongCodes wrong_;
    /// The number of each wrong code, in the order they came: the front is the oldest of all.
    std::deque<WrongCodes::iterator> wrong_order_;

    const Clock clock_;
    std::condition_variable_any stopping_;
    std::jthread sweeper_;  ///< Last, so that it stops before what it uses goes.
};

}  // namespace littlesums::server
