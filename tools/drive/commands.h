// The line protocol of littlesums-drive; docs/driver.md describes it.
#pragma once

#include <string>

#include "drive/driver.h"

namespace drive {

/// Carries out one command and gives its answer: one line of JSON, {"error": ...} when it cannot be done.
std::string Execute(Driver& driver, const std::string& line);

}  // namespace drive
