// What every call to the server shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"
#include "services/net/network_helper.h"

namespace CacheHelper {

/// One line with the status. Never the body: it may hold a token.
void LogResponseData(std::string_view tag, const ResponseData& data);

/// Posts `body` to `path` on the server and logs the reply under `tag`.
engine::Task<ResponseData> Post(std::string tag, std::string path, std::string body);
/// The same, giving the reply's body. Any status but the accepted ones fails with `tag`.
engine::Task<std::string> Call(std::string tag, std::string path, std::string body, std::vector<int> accepted = {200});

/// Awaits `source()` until it succeeds, `retry_count` times at most, with `delay` seconds after each failure.
template <class F>
auto RetryWithDelay(F source, int retry_count, double delay) -> decltype(source()) {
    for (; retry_count > 1; --retry_count) {
        try {
            co_return co_await source();
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the next attempt answers it
        }
        co_await engine::Seconds(delay);
    }
    co_return co_await source();
}

}  // namespace CacheHelper
