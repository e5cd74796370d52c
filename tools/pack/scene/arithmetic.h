#pragma once

#include <string>
#include <string_view>

#include "pack/source.h"

namespace pack {

/// The value of a formula of numbers, + - * / % and parentheses, as text. A mistake is blamed on `where`.
std::string Calculate(std::string_view formula, const Source& where);

}  // namespace pack
