/*
 * Loads the collection once, on first use, into a map from name to SVG body; Find wraps one body
 * as a document and Names lists the keys.
 */
#include "pack/picture/clip_art.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"

namespace pack {

const std::map<std::string, std::string>& ClipArt::Bodies() const {
    // Held through both the check and the loading, so that threads arriving together load once. A
    // filled map is not changed again, so callers can read it without the lock.
    const std::lock_guard lock(mutex_);
    if (!bodies_.empty()) return bodies_;

    auto collection = nlohmann::json::parse(engine::ReadFile(file_));
    for (const auto& icon : collection.at("icons").items()) {
        bodies_[icon.key()] = std::move(icon.value().at("body").get_ref<std::string&>());
    }
    // Aliases follow the icons because at() throws for a parent that is not in the map yet.
    for (const auto& alias : collection.at("aliases").items()) {
        const std::string& body = bodies_.at(alias.value().at("parent"));
        // The matrix mirrors the 32-unit drawing in place: x becomes 32 - x, so 4 goes to 28.
        bodies_[alias.key()] = alias.value().value("hFlip", false)
                                   ? fmt::format(R"svg(<g transform="matrix(-1 0 0 1 32 0)">{}</g>)svg", body)
                                   : body;
    }
    return bodies_;
}

std::optional<std::string> ClipArt::Find(const std::string& name) const {
    const auto& bodies = Bodies();
    const auto found = bodies.find(name);
    if (found == bodies.end()) return std::nullopt;
    return fmt::format(R"(<svg width="200" height="200" viewBox="0 0 32 32">{}</svg>)", found->second);
}

std::vector<std::string> ClipArt::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : Bodies()) names.push_back(entry.first);
    return names;
}

}  // namespace pack
