// Where a phone reaches this server.
#pragma once

#include <string>
#include <vector>

namespace littlesums::server {

/// Whether `host`, a name or an address as in a Host header, leads a phone nowhere: this machine's loopback, the
/// unspecified address, or nothing at all.
bool IsLoopback(std::string host);

/// The origin for a phone of a listener with `scheme` at `port`: `tv_origin`, the TV's own, when a phone could use
/// it too, else the first of `addresses` on a network. Refuses with 503 when there is none, since a code that leads
/// to a loopback address is of no use to a phone.
std::string PhoneOrigin(const std::string& tv_origin, const std::string& scheme, int port,
                        const std::vector<std::string>& addresses);

}  // namespace littlesums::server
