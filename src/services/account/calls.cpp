/*
 * Sends request bodies to the server and logs the status of each reply. Post hands any status to
 * its caller; Call builds on it and turns a status outside `accepted` into an Error.
 */
#include "services/account/calls.h"

#include <algorithm>

#include "engine/base/log.h"
#include "services/net/server_address.h"

namespace CacheHelper {

using namespace engine;

void LogResponseData(std::string_view tag, const ResponseData& data) { Log::Debug("{}: {}", tag, data.status_code); }

// The strings are taken by value because the coroutine's frame then owns them while it is
// suspended.
Task<ResponseData> Post(std::string tag, std::string path, std::string body) {
    HttpOptions request = NetworkHelper::CreateRequest(ServerAddress::Url(path), "POST");
    request.body = std::move(body);
    ResponseData reply = co_await NetworkHelper::GetResponse(std::move(request));
    LogResponseData(tag, reply);
    co_return reply;
}

Task<std::string> Call(std::string tag, std::string path, std::string body, std::vector<int> accepted) {
    ResponseData reply = co_await Post(tag, std::move(path), std::move(body));
    if (std::ranges::count(accepted, reply.status_code) == 0) throw Error(tag);
    co_return std::move(reply.data);
}

}  // namespace CacheHelper
