#include "json/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace json {

std::string Type::Name() const {
    if (Is<std::string>()) return "std::string";
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(id->name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : id->name();
}

std::string_view detail::TakeName(std::string_view& names) {
    names.remove_prefix(std::min(names.find_first_not_of(", "), names.size()));
    std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    if (name.ends_with('_')) name.remove_suffix(1);
    return name;
}

}  // namespace json
