// JSON requests whose caller judges both the status and the network failure. The old login scene uses them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/net/http.h"
#include "json/json_mapper.h"

namespace RequestUtil {

/// An unsent POST of `data` as JSON.
template <class T = json::AnonymousRecord>
engine::HttpOptions PostRequest(std::string url, const T& data = {}) {
    return {.url = std::move(url),
            .method = "POST",
            .headers = {{"Content-Type", "application/json"}},
            .body = json::JsonMapper::ToJson(data)};
}

/// The finished request, however it went.
engine::Task<engine::HttpRequest> Send(engine::HttpOptions request);

template <class T = json::AnonymousRecord>
engine::Task<engine::HttpRequest> PostRequestAsync(std::string url, const T& data = {}) {
    return Send(PostRequest(std::move(url), data));
}

std::string_view WithoutFirstCharacter(std::string_view text);

/// Reads a reply that may have one stray character before its JSON. Throws when it is no T either way.
template <class T>
T ParseText(std::string_view text) {
    if (auto value = json::JsonMapper::TryToObject<T>(WithoutFirstCharacter(text))) return std::move(*value);
    return json::JsonMapper::ToObject<T>(text);
}

template <class T>
T ParseText(const engine::HttpRequest& request) {
    return ParseText<T>(request.Body());
}

/// Seconds since 1970 of a local time.
int64_t ConvertDateTimeToLong(std::tm time);

/// Turns backslash escapes, such as \n and \u597d, into their characters.
std::string UnicodeToString(std::string_view text);

}  // namespace RequestUtil
