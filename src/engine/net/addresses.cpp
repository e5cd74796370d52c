/*
 * Walks the system's list of interfaces twice, first for the others and then for loopback, and
 * gives the IPv4 addresses of the running ones as text.
 */
#include "engine/net/addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

namespace engine {

std::vector<std::string> OwnAddresses() {
    ifaddrs* first = nullptr;
    // Failure gives an empty list.
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);

    std::vector<std::string> addresses;
    for (const bool loopback : {false, true}) {
        for (const ifaddrs* link = first; link; link = link->ifa_next) {
            // An interface may have no address at all, so the pointer is tested before the family
            // is read.
            if (!link->ifa_addr || link->ifa_addr->sa_family != AF_INET || !(link->ifa_flags & IFF_RUNNING)) continue;
            if (static_cast<bool>(link->ifa_flags & IFF_LOOPBACK) != loopback) continue;
            char text[INET_ADDRSTRLEN];
            const in_addr& address = reinterpret_cast<const sockaddr_in*>(link->ifa_addr)->sin_addr;
            addresses.emplace_back(inet_ntop(AF_INET, &address, text, sizeof text));
        }
    }
    return addresses;
}

}  // namespace engine
