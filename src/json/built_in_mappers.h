// The thirteen type mappers that every JsonMapper starts with.
#pragma once

#include <vector>

#include "json/json_mapper.h"

namespace json {

/// In the order of their ids.
std::vector<CustomMapper> BuiltInMappers();

/// Throws the error for a token that does not fit the declared type.
[[noreturn]] void FailToParse(const Type& type);

}  // namespace json
