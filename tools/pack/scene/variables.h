// Variables in sources: `$name`, `$name.key` and `${arithmetic}`, and the loops that bind them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack/source.h"

namespace pack {

using Variables = std::map<std::string, Source, std::less<>>;

/// Fills in `variables` everywhere but where an inner `repeat` or `each` binds the same name. Other variables are left
/// for later. A scalar that is one variable becomes its whole value; a member or item that becomes null is dropped.
Source Substitute(const Source& source, const Variables& variables);
/// A scalar's text. Fails when a variable is left in it.
const std::string& FinalText(const Source& scalar);

/// The variables of each copy of a node that has `repeat`.
std::vector<Variables> Repetitions(const Source& node);

/// A list's items, or a lone value as a list of one. An item that has `each`, is a range ("1..5") or is a map that
/// holds one stands for several. `keeps_range` is asked about each member of such a map, and about "" for the item
/// itself.
std::vector<Source> ExpandList(const Source& list, const std::function<bool(std::string_view)>& keeps_range = nullptr);
/// The members of a map, or of a list of maps; those of a map that has `each` once for every combination.
std::vector<Source::Entry> ExpandMap(const Source& map);

}  // namespace pack
