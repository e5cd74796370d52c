// The JSON bodies of requests and replies.
#pragma once

#include <nlohmann/json.hpp>

#include "server/message.h"

namespace littlesums::server {

/// A JSON object from a client. Whatever is malformed, missing or mistyped is refused with 400, too long with 413.
class JsonBody {
public:
    static constexpr size_t kShortText = 1024;
    static constexpr size_t kLongText = 256 << 10;

    explicit JsonBody(const Request& request);

    bool Has(const char* name) const { return object_.contains(name); }
    std::string Text(const char* name, size_t max_bytes = kShortText) const;
    /// Takes digits in a string too: the old login scene keeps its account number as text.
    int64_t Integer(const char* name) const;
    std::vector<JsonBody> Objects(const char* name) const;
    /// The whole object, written out again.
    std::string Json() const { return object_.dump(); }

private:
    explicit JsonBody(nlohmann::json object);

    nlohmann::json object_;
};

Reply JsonReply(const nlohmann::ordered_json& object);

}  // namespace littlesums::server
