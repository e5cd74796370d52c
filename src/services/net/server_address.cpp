/*
 * Keeps one shared server origin and puts it before paths. Set checks an address before storing
 * it, so a refused one leaves the previous origin in use.
 */
#include "services/net/server_address.h"

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/net/http.h"

namespace ServerAddress {
namespace {

engine::Global<std::string> server;

}  // namespace

void Set(std::string origin) {
    if (!engine::Http::IsAllowed(origin)) {
        throw engine::Error("cannot use the server {}; give an https address, or an http one of this machine", origin);
    }
    while (origin.ends_with('/')) origin.pop_back();
    *server = std::move(origin);
}

// Set has cut the origin's trailing slashes, so the path's own slash is the only one at the join.
std::string Url(std::string_view path) { return *server + std::string(path); }

}  // namespace ServerAddress
