#include "server/json_body.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace littlesums::server {
namespace {

using nlohmann::json;

/// How deeply arrays and objects nest in a JSON text, strings aside.
int Depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (const char letter : text) {
        if (in_string) {
            in_string = escaped || letter != '"';
            escaped = !escaped && letter == '\\';
        } else if (letter == '"') {
            in_string = true;
        } else if (letter == '[' || letter == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (letter == ']' || letter == '}') {
            --depth;
        }
    }
    return deepest;
}

json Parse(const std::string& text) {
    // Copying and writing a value recurse, so its depth must not be the client's choice. Measured before parsing:
    // the parser's own callback takes time that grows with the square of an array's length.
    constexpr int kMaxDepth = 8;
    if (Depth(text) > kMaxDepth) throw Refusal(kBadRequest, "the body is nested too deeply");
    return json::parse(text, nullptr, /*allow_exceptions=*/false);
}

Refusal Mistyped(const char* name, const char* type) { return {kBadRequest, fmt::format("{} must be {}", name, type)}; }

}  // namespace

JsonBody::JsonBody(const Request& request) : JsonBody(Parse(request.body)) {}

JsonBody::JsonBody(json object) : object_(std::move(object)) {
    if (!object_.is_object()) throw Refusal(kBadRequest, "a JSON object is expected");
}

std::string JsonBody::Text(const char* name, size_t max_bytes) const {
    if (!Has(name) || !object_[name].is_string()) throw Mistyped(name, "a string");
    std::string text = object_[name];
    if (text.size() > max_bytes) throw Refusal(kTooLarge, fmt::format("{} may hold {} bytes", name, max_bytes));
    return text;
}

int64_t JsonBody::Integer(const char* name) const {
    if (!Has(name)) throw Mistyped(name, "an integer");
    const json& member = object_[name];
    const std::string digits = member.is_string() ? member.get<std::string>() : member.dump();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) throw Mistyped(name, "an integer");
    return value;
}

std::vector<JsonBody> JsonBody::Objects(const char* name) const {
    if (!Has(name) || !object_[name].is_array()) throw Mistyped(name, "an array");
    std::vector<JsonBody> objects;
    for (const json& element : object_[name]) objects.push_back(JsonBody(element));
    return objects;
}

Reply JsonReply(const nlohmann::ordered_json& object) {
    // An address in a reply repeats the Host header, which need not be UTF-8.
    return {kOk, object.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

}  // namespace littlesums::server
