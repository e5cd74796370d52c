/*
 * Keeps templates, clips and defaults by name and looks first in this theme, then in the shared
 * one beneath it, so a scene's entry hides a shared one of the same name. Add has to run before
 * the lookups that depend on it.
 */
#include "pack/scene/theme.h"

#include "pack/build/problems.h"
#include "pack/scene/types.h"

namespace pack {
namespace {

void AddOnce(std::map<std::string, Source>& table, const std::string& name, const Source& value) {
    // `emplace` leaves an earlier entry in place, so the message can say where that one stands.
    const auto [held, is_new] = table.emplace(name, value);
    if (!is_new) value.Fail("'{}' is already given at {}:{}", name, held->second.File(), held->second.Line());
}

}  // namespace

void Theme::Add(const Source& file) {
    for (const auto& [name, body] : file["define"].Entries()) AddOnce(templates_, name, body);
    for (const auto& [name, clip] : file["clips"].Entries()) AddOnce(clips_, name, clip);
    for (const auto& [name, fields] : file["defaults"].Entries()) {
        const engine::TypeInfo& type = TypeNamed(name, fields);
        for (const auto& [field, value] : fields.Entries()) {
            // The key is built from the resolved names, not from the text in the file.
            AddOnce(defaults_, type.name + "." + FieldNamed(type, field, value).name, value);
        }
    }
}

Source Theme::Default(const engine::TypeInfo& type, const std::string& field) const {
    for (const Theme* theme = this; theme; theme = theme->shared_) {
        const auto found = theme->defaults_.find(type.name + "." + field);
        if (found != theme->defaults_.end()) return found->second;
    }
    // Both themes are asked about the type before its base, so a shared default for the type beats
    // the scene's default for the base.
    return type.Base() ? Default(*type.Base(), field) : Source();
}

Source Theme::Find(Table Theme::* table, std::string_view kind, const Source& name) const {
    std::vector<std::string> known;
    for (const Theme* theme = this; theme; theme = theme->shared_) {
        const Table& entries = theme->*table;
        if (const auto found = entries.find(name.Text()); found != entries.end()) return found->second;
        for (const auto& entry : entries) known.push_back(entry.first);
    }
    name.Fail("unknown {} '{}'{}", kind, name.Text(), Suggest(name.Text(), known));
}

}  // namespace pack
