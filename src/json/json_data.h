// A JSON value whose shape comes from the text rather than from a declared type.
//
//     const auto reply = JsonMapper::ToObject<JsonData>(text);
//     if (reply["user"]["account_id"].IsInteger()) id = reply["user"]["account_id"].IntegerValue;
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/ordered_map.h"

namespace json {

/// `type` tells which field holds the value; the others are ignored.
struct JsonData {
    enum class Type { Null, Bool, Integer, Floating, String, Array, Object };

    // Defined apart, because the type holds itself through ObjectValue and is not complete here.
    JsonData();
    JsonData(const JsonData&);
    JsonData(JsonData&&) noexcept;
    JsonData& operator=(const JsonData&);
    JsonData& operator=(JsonData&&) noexcept;
    ~JsonData();

    Type type = Type::Null;
    bool BoolValue = false;
    std::int64_t IntegerValue = 0;
    double FloatingValue = 0;
    std::string StringValue;
    std::vector<JsonData> ArrayValue;
    OrderedMap<JsonData> ObjectValue;

    bool IsNull() const { return type == Type::Null; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsInteger() const { return type == Type::Integer; }
    bool IsFloating() const { return type == Type::Floating; }
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }
    bool IsNumber() const { return IsInteger() || IsFloating(); }
    double GetNumber() const { return IsInteger() ? static_cast<double>(IntegerValue) : FloatingValue; }

    /// The member of that name; a Null value when there is none. `ObjectValue.at(name)` throws instead.
    const JsonData& operator[](std::string_view name) const;
};

}  // namespace json
