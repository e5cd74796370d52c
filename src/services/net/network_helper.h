// The transport of the account service and the tracer. It never judges a status: only a failure below HTTP is an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/async/task.h"
#include "engine/net/http.h"

struct UploadEvent {
    bool is_done = false;
    int64_t total = 0, sent = 0;
};

struct DownloadEvent {
    bool is_done = false;
    int64_t total = 0;  ///< as the server announced it; 0 when it did not
    int64_t received = 0;
};

/// A piece of the reply's body, in unbuffered mode.
struct DataEvent {
    std::string data;
    int status_code = 0;  ///< tells the content from an error page
};

using ResponseEvent = std::variant<UploadEvent, DownloadEvent, DataEvent>;

struct ResponseData {
    int status_code = 0;
    std::optional<std::string> content_type;
    std::string data;  ///< empty in unbuffered mode
};

namespace NetworkHelper {

/// A request that may take 30 seconds in all. Add its body and headers to it.
engine::HttpOptions CreateRequest(std::string url, std::string method);

/// Runs one exchange; stopping the task cancels it. `observer` sees its progress, and may throw to end it.
engine::Task<ResponseData> GetResponse(engine::HttpOptions req, bool buffer_data = true,
                                       std::function<void(const ResponseEvent&)> observer = nullptr);

}  // namespace NetworkHelper
