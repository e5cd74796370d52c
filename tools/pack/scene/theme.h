// Theme: the node templates, animation clips and field defaults that a scene can draw on.
#pragma once

#include <map>
#include <string>

#include "engine/scene/reflection.h"
#include "pack/source.h"

namespace pack {

class Theme {
public:
    /// A scene's own theme lies over the shared one, which must outlive it.
    explicit Theme(const Theme* shared = nullptr) : shared_(shared) {}

    /// Takes the `define`, `clips` and `defaults` of a file. Fails on a name that this theme has already.
    void Add(const Source& file);

    /// These fail on an unknown name.
    Source Template(const Source& name) const { return Find(&Theme::templates_, "template", name); }
    Source Clip(const Source& name) const { return Find(&Theme::clips_, "clip", name); }
    /// The value given for the type or its nearest base; nothing if there is none.
    Source Default(const engine::TypeInfo& type, const std::string& field) const;

private:
    using Table = std::map<std::string, Source>;

    Source Find(Table Theme::* table, std::string_view kind, const Source& name) const;

    const Theme* shared_;
    Table templates_, clips_;
    /// By "Namespace.Class.field".
    Table defaults_;
};

}  // namespace pack
