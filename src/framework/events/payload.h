// The binary form in which an event's payload travels to the apps on other devices.
//
// Anyone on the network can send bytes, so only registered types are ever built. Texts, bool, int, int64_t, float and
// double always are; a record of your own is added by one line in its .cpp file:
//
//     const bool kRegistered = Tools::RegisterPayload<Score>();
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "json/json_mapper.h"

namespace OrvaneEngine::Tools {

/// Throws for an empty value, an unregistered type, or values nested too deeply.
std::string Serialize(const std::any& obj);
/// Empty, with a line in the log, for bytes that Serialize did not write.
std::any Deserialize(std::string_view buffer);

/// What any payload comes down to: some bytes, and perhaps another payload inside it.
struct PayloadParts {
    std::string bytes;
    std::any inner;
};

/// `build` throws when the parts make no such value. Call it before main; the answer is there to initialise a constant.
bool RegisterPayload(const std::type_info& type, PayloadParts (*split)(const std::any&),
                     std::any (*build)(PayloadParts));

/// For any type that the JSON mapper can write.
template <class T>
bool RegisterPayload() {
    return RegisterPayload(
        typeid(T),
        [](const std::any& value) { return PayloadParts{json::JsonMapper::ToJson(std::any_cast<const T&>(value))}; },
        [](PayloadParts parts) { return std::any(json::JsonMapper::ToObject<T>(parts.bytes)); });
}

/// For a record of a `name` and an `arg`, which is a payload itself or empty.
template <class T>
bool RegisterNamedPayload() {
    return RegisterPayload(
        typeid(T),
        [](const std::any& value) {
            const T& record = std::any_cast<const T&>(value);
            return PayloadParts{record.name, record.arg};
        },
        [](PayloadParts parts) { return std::any(T{std::move(parts.bytes), std::move(parts.inner)}); });
}

}  // namespace OrvaneEngine::Tools
