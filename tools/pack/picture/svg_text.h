// The little reading of SVG text that it takes to put one drawing inside another.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pack {

/// An element's opening tag, and where it lies in its document.
struct SvgTag {
    size_t begin = 0, end = 0;
    std::map<std::string, std::string> attributes;

    /// The first tag of the element at or after `from`.
    static std::optional<SvgTag> Find(std::string_view document, std::string_view element, size_t from = 0);

    /// These remove an attribute and give its value.
    std::string Take(const std::string& name);
    float TakeNumber(const std::string& name, float fallback);
    /// The attributes not taken, as they stand in a tag.
    std::string Rest() const;
};

void RemoveComments(std::string& document);
/// Gives the document's ids a prefix that no different document has.
void MakeIdsUnique(std::string& document);

}  // namespace pack
