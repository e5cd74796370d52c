#include "server/phone_codes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <ranges>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "server/message.h"

namespace littlesums::server {
namespace {

constexpr int64_t kLifeSeconds = 5 * 60;
constexpr int64_t kWrongCodeSeconds = 24 * 3600;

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

PhoneCodes::PhoneCodes(std::string outbox_path, Clock clock)
    : outbox_path_(std::move(outbox_path)), clock_(std::move(clock)) {
    // The codes that it lists died with the server that wrote them, even one that was killed. An empty list is
    // left as it is, so that a server that starts afresh does not wait for the disk.
    struct stat outbox{};
    if (lstat(outbox_path_.c_str(), &outbox) == 0 && outbox.st_size > 0) WriteOutbox();
    sweeper_ = std::jthread([this](const std::stop_token& stop) { Sweep(stop); });
}

void PhoneCodes::Sweep(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, stop, std::chrono::seconds(1), [&] { return stop.stop_requested(); })) {
        try {
            if (DropExpired(clock_())) WriteOutbox();
        } catch (const std::exception& error) {
            engine::Log::Error("{}", error.what());  // And again at the next change.
        }
    }
}

void PhoneCodes::Send(const std::string& phone, const std::string& peer, int64_t now) {
    if (!IsPhoneNumber(phone)) throw Refusal(kBadRequest, "phone must be a phone number");
    std::lock_guard lock(mutex_);
    DropExpired(now);
    auto code = codes_.find(phone);
    if (!MayTry(phone, peer, code == codes_.end() ? nullptr : &code->second)) {
        throw Refusal(kTooManyRequests,
                      "too many wrong codes for this number; ask again later, or log in with the QR code");
    }
    if (code == codes_.end()) {
        const auto asked = std::ranges::count(codes_ | std::views::values, peer, &Code::peer);
        if (static_cast<size_t>(asked) >= kNumbersPerAddress) {
            throw Refusal(kTooManyRequests,
                          "this device has asked for codes for too many numbers; ask again in five minutes");
        }
        if (codes_.size() >= kMaxCodes || (wrong_.size() >= kMaxTriedNumbers && !wrong_.contains(phone))) {
            throw Refusal(kTooManyRequests, "too many codes are waiting; ask again in five minutes");
        }
        code = codes_.try_emplace(phone, Code{SixDigits(), now + kLifeSeconds, peer}).first;
    }
    WriteOutbox();
}

void PhoneCodes::Redeem(const std::string& phone, const std::string& code, const std::string& peer, int64_t now) {
    std::lock_guard lock(mutex_);
    bool changed = DropExpired(now);
    if (const auto sent = codes_.find(phone); sent != codes_.end() && MayTry(phone, peer, &sent->second)) {
        if (sent->second.digits == code) {
            codes_.erase(sent);
            return WriteOutbox();
        }
        ++sent->second.wrong[peer];
        const auto number = wrong_.try_emplace(phone).first;
        number->second.push_back({now, peer});
        wrong_order_.push_back(number);
        // Locked for every address, the code can no longer log in.
        if (number->second.size() >= kWrongPerNumber) {
            codes_.erase(sent);
            changed = true;
        }
    }
    if (changed) WriteOutbox();
    throw Refusal(kUnauthorized, "wrong or expired code");
}

bool PhoneCodes::MayTry(const std::string& phone, const std::string& peer, const Code* code) const {
    // The last try may be the right one.
    if (code) {
        const auto at_code = code->wrong.find(peer);
        if (at_code != code->wrong.end() && at_code->second >= kTriesPerCode) return false;
    }
    const auto number = wrong_.find(phone);
    return number == wrong_.end() ||
           (number->second.size() < kWrongPerNumber &&
            static_cast<size_t>(std::ranges::count(number->second, peer, &WrongCode::peer)) < kWrongPerAddress);
}

bool PhoneCodes::DropExpired(int64_t now) {
    const bool dropped = std::erase_if(codes_, [&](const auto& entry) { return entry.second.expires <= now; }) > 0;
    // Each number holds its wrong codes in the order they came, so the oldest of all is the first of its number.
    while (!wrong_order_.empty() && wrong_order_.front()->second.front().time <= now - kWrongCodeSeconds) {
        const auto number = wrong_order_.front();
        wrong_order_.pop_front();
        number->second.erase(number->second.begin());
        if (number->second.empty()) wrong_.erase(number);
    }
    return dropped;
}

void PhoneCodes::WriteOutbox() const {
    std::string lines;
    for (const auto& [phone, code] : codes_) lines += fmt::format("{} {}\n", phone, code.digits);

    // A reader sees the old list or the new one, whole: the new one is written beside it and renamed over it. Not
    // WriteFile, since the file must be private before the first byte is in it. Its bytes reach the disk before the
    // rename, or a power cut could leave an empty list in place of the old one; the rename itself need not, since
    // the codes live in memory and the list is emptied at the next start.
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const std::string partial = outbox_path_ + ".partial";
    const engine::Descriptor file(
        open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (!file || fchmod(*file, kOwnerOnly) != 0 || write(*file, lines.data(), lines.size()) != std::ssize(lines) ||
        fdatasync(*file) != 0 || rename(partial.c_str(), outbox_path_.c_str()) != 0) {
        const int error = errno;
        unlink(partial.c_str());
        throw engine::Error("cannot write {}: {}; check the data folder", outbox_path_, std::strerror(error));
    }
}

}  // namespace littlesums::server
