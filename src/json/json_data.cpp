/*
 * Defines the special members of JsonData and its forgiving lookup by name.
 */
#include "json/json_data.h"

namespace json {

JsonData::JsonData() = default;
JsonData::JsonData(const JsonData&) = default;
JsonData::JsonData(JsonData&&) noexcept = default;
JsonData& JsonData::operator=(const JsonData&) = default;
JsonData& JsonData::operator=(JsonData&&) noexcept = default;
JsonData::~JsonData() = default;

const JsonData& JsonData::operator[](std::string_view name) const {
    // Static, so that the reference returned for a miss outlives the call.
    static const JsonData kNull;
    return IsObject() && ObjectValue.contains(name) ? ObjectValue.at(name) : kNull;
}

}  // namespace json
