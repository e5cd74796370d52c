#pragma once

#include <string>
#include <vector>

namespace engine {

/// This machine's IPv4 addresses, the ones a phone could reach first and loopback last.
std::vector<std::string> OwnAddresses();

}  // namespace engine
