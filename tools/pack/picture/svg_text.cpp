/*
 * Edits SVG as plain text, without building a document tree. SvgTag::Find locates an opening tag
 * and collects its attributes; a caller then takes out those it wants to handle and gets the
 * others back from Rest. The two free functions rewrite a document in place.
 */
#include "pack/picture/svg_text.h"

#include <cstdlib>

#include "pack/picture/figure.h"

namespace pack {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
constexpr size_t kNowhere = std::string_view::npos;

}  // namespace

std::optional<SvgTag> SvgTag::Find(std::string_view document, std::string_view element, size_t from) {
    SvgTag tag{.begin = document.find(fmt::format("<{}", element), from)};
    if (tag.begin == kNowhere) return std::nullopt;
    // Jumps from one quoted value to the next, so a '>' inside quotes does not end the tag. In
    // <svg width="10"> the first pass stores width as 10 and the second finds the end. An unclosed
    // quote or tag gives no result.
    for (size_t at = tag.begin + 1 + element.size();;) {
        const size_t quote = document.find_first_of("\"'>", at);
        if (quote == kNowhere) return std::nullopt;
        if (document[quote] == '>') {
            tag.end = quote + 1;
            return tag;
        }
        const size_t name = document.find_first_not_of(kSpace, at);
        const size_t close = document.find(document[quote], quote + 1);
        if (close == kNowhere) return std::nullopt;
        tag.attributes.emplace(document.substr(name, document.find_first_of("= ", name) - name),
                               document.substr(quote + 1, close - quote - 1));
        at = close + 1;
    }
}

std::string SvgTag::Take(const std::string& name) {
    const auto attribute = attributes.extract(name);
    return attribute ? attribute.mapped() : "";
}

// A percentage counts as no number, and text after the digits is ignored, so "12px" gives 12. The
// attribute is removed even when the fallback is used.
float SvgTag::TakeNumber(const std::string& name, float fallback) {
    const std::string value = Take(name);
    return value.empty() || value.ends_with('%') ? fallback : std::strtof(value.c_str(), nullptr);
}

std::string SvgTag::Rest() const {
    std::string text;
    for (const auto& [name, value] : attributes) text += fmt::format(R"( {}="{}")", name, value);
    return text;
}

void RemoveComments(std::string& document) {
    for (size_t at = 0; (at = document.find("<!--", at)) != kNowhere;) {
        const size_t end = document.find("-->", at);
        // An unclosed comment is cut through to the end of the document. The position stays put,
        // as the text that followed has moved up to it.
        document.erase(at, end == kNowhere ? end : end + 3 - at);
    }
}

void MakeIdsUnique(std::string& document) {
    const std::string prefix = fmt::format("i{:x}-", std::hash<std::string>()(document));
    // Definitions and references must get the same prefix, or links such as url(#a) would point
    // nowhere. The character before id keeps longer attribute names that end in "id" from
    // matching.
    for (const std::string lead : {" id=\"", " id='", "\nid=\"", "\tid=\"", "url(#", "href=\"#", "href='#"}) {
        ReplaceAll(document, lead, lead + prefix);
    }
}

}  // namespace pack
