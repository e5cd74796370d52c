// Errors and faults. An error is thrown; a fault is an error that nobody handled.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// The project's exception: `throw Error("{}: no node named {}", file, name);`
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    template <class First, class... Rest>
    Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

/// The message of any exception.
std::string MessageOf(const std::exception_ptr& error);

/// Logs the exception and counts it as a fault.
void ReportFault(const std::exception_ptr& error);
/// The messages of the faults since the last call.
std::vector<std::string> TakeFaults();

/// Runs one callback so that its failure ends that step only.
template <class F>
void Guard(F&& step) noexcept {
    try {
        step();
    } catch (...) {
        ReportFault(std::current_exception());
    }
}

}  // namespace engine
