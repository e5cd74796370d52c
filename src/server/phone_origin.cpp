/*
 * Chooses the origin that a phone is sent to: the TV's own when its host leads somewhere, else one
 * built from this machine's first usable address. HostOf cuts the host out of the origin,
 * IsLoopback judges it and each listed address, and PhoneOrigin logs a warning and throws when
 * neither source yields one.
 */
#include "server/phone_origin.h"

#include <arpa/inet.h>
#include <fmt/core.h>

#include <algorithm>

#include "engine/base/log.h"
#include "server/message.h"

namespace littlesums::server {
namespace {

std::string HostOf(const std::string& origin) {
    const size_t scheme = origin.find("://");
    const std::string host = origin.substr(scheme == origin.npos ? 0 : scheme + 3);
    if (host.starts_with('[')) return host.substr(1, host.find(']') - 1);
    return host.substr(0, host.find(':'));
}

}  // namespace

bool IsLoopback(std::string host) {
    std::ranges::transform(host, host.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (host.ends_with('.')) host.pop_back();
    if (host.empty() || host == "localhost" || host.ends_with(".localhost")) return true;
    in_addr ip4{};
    if (inet_pton(AF_INET, host.c_str(), &ip4) == 1) {
        const uint32_t address = ntohl(ip4.s_addr);
        return address >> 24 == 127 || address == 0;
    }
    in6_addr ip6{};
    if (inet_pton(AF_INET6, host.c_str(), &ip6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&ip6) || IN6_IS_ADDR_UNSPECIFIED(&ip6) ||
               (IN6_IS_ADDR_V4MAPPED(&ip6) && IsLoopback(fmt::format("{}.{}.{}.{}", ip6.s6_addr[12], ip6.s6_addr[13],
                                                                     ip6.s6_addr[14], ip6.s6_addr[15])));
    }
    return false;
}

std::string PhoneOrigin(const std::string& tv_origin, const std::string& scheme, int port,
                        const std::vector<std::string>& addresses) {
    if (!tv_origin.empty() && !IsLoopback(HostOf(tv_origin))) return tv_origin;
    const auto address = std::ranges::find_if(addresses, [](const std::string& one) { return !IsLoopback(one); });
    if (address != addresses.end()) return fmt::format("{}://{}:{}", scheme, *address, port);
    engine::Log::Warning("server: no QR code, as this machine has no address that a phone could reach");
    throw Refusal(kServiceUnavailable,
                  "this machine is on no network that a phone could reach; join one and ask again");
}

}  // namespace littlesums::server
