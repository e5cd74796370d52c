// Which server the account service and the tracer talk to.
#pragma once

#include <string>
#include <string_view>

namespace ServerAddress {

/// An origin such as "https://host:4430". Throws an Error unless it is https, or http to this machine.
void Set(std::string origin);
/// The address of `path`, which begins with a slash, on that server.
std::string Url(std::string_view path);

}  // namespace ServerAddress
