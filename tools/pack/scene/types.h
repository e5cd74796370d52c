// Questions about the components' own lists of fields and methods. Mistakes are blamed on `where`.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/reflection.h"
#include "pack/source.h"

namespace pack {

const engine::TypeInfo& TypeNamed(const std::string& name, const Source& where);
const engine::FieldInfo& FieldNamed(const engine::TypeInfo& type, const std::string& name, const Source& where);
/// Its own and its bases'.
std::vector<const engine::FieldInfo*> FieldsOf(const engine::TypeInfo& type);
std::vector<std::string> MethodNamesOf(const engine::TypeInfo& type);

/// Unlike TypeInfo::IsA it also knows the bases that are not listed, such as interfaces.
bool Derives(const std::type_info& type, const std::type_info& base);

}  // namespace pack
