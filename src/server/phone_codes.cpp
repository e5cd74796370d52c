#include "server/phone_codes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <ranges>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "server/message.h"

namespace littlesums::server {
namespace {

constexpr int64_t kLifeSeconds = 5 * 60;
constexpr int kTries = 5;

/// Seven to fifteen digits, after an optional plus.
bool IsPhoneNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    return text.size() >= 7 && text.size() <= 15 && text.find_first_not_of("0123456789") == text.npos;
}

std::string SixDigits() {
    std::random_device entropy;
    return fmt::format("{:06}", std::uniform_int_distribution(0, 999'999)(entropy));
}

}  // namespace

void PhoneCodes::Send(const std::string& phone, const std::string& peer, int64_t now) {
    if (!IsPhoneNumber(phone)) throw Refusal(kBadRequest, "phone must be a phone number");
    std::lock_guard lock(mutex_);
    DropExpired(now);
    auto code = codes_.find(phone);
    if (code == codes_.end()) {
        const auto asked = std::ranges::count(codes_ | std::views::values, peer, &Code::peer);
        if (static_cast<size_t>(asked) >= kNumbersPerAddress) {
            throw Refusal(kTooManyRequests,
                          "this device has asked for codes for too many numbers; ask again in five minutes");
        }
        if (codes_.size() >= kMaxCodes) {
            throw Refusal(kTooManyRequests, "too many codes are waiting; ask again in five minutes");
        }
        code = codes_.try_emplace(phone, Code{SixDigits(), now + kLifeSeconds, kTries, peer}).first;
    }
    if (code->second.tries_left == 0) throw Refusal(kTooManyRequests, "too many tries; ask again in five minutes");
    WriteOutbox();
}

void PhoneCodes::Redeem(const std::string& phone, const std::string& code, int64_t now) {
    std::lock_guard lock(mutex_);
    DropExpired(now);
    if (const auto sent = codes_.find(phone); sent != codes_.end() && sent->second.tries_left > 0) {
        --sent->second.tries_left;
        if (sent->second.digits == code) {
            codes_.erase(sent);
            return WriteOutbox();
        }
    }
    throw Refusal(kUnauthorized, "wrong or expired code");
}

void PhoneCodes::DropExpired(int64_t now) {
    std::erase_if(codes_, [&](const auto& entry) { return entry.second.expires <= now; });
}

void PhoneCodes::WriteOutbox() const {
    std::string lines;
    for (const auto& [phone, code] : codes_) lines += fmt::format("{} {}\n", phone, code.digits);

    // Not WriteFile: the file must be private before the first byte is in it.
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const engine::Descriptor file(open(outbox_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly));
    if (!file || fchmod(*file, kOwnerOnly) != 0 || write(*file, lines.data(), lines.size()) != std::ssize(lines)) {
        throw engine::Error("cannot write {}; check the data folder", outbox_path_);
    }
}

}  // namespace littlesums::server
