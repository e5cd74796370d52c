/*
 * Finds component types and fields by name for the packer, and blames a name that is not found on
 * the place where it was written. TypeNamed settles which type is meant, and the other lookups
 * start from such a type. FieldsOf and MethodNamesOf follow Base() up the chain, while Derives
 * reads the C++ runtime's type information instead.
 */
#include "pack/scene/types.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "pack/build/problems.h"

namespace pack {

using engine::FieldInfo;
using engine::TypeInfo;

namespace {

// A game folder copied as it is lists its component a second time, under the same name.
void FailIfListedTwice(const TypeInfo& type, const Source& where) {
    if (type.files.size() < 2) return;
    std::vector<std::string> files;
    // The compiler ran in the build folder, and a relative __FILE__ starts from there.
    for (const std::string& file : type.files)
        files.push_back(std::filesystem::proximate(std::filesystem::path(LITTLESUMS_BUILD) / file).string());
    // Sorted so that the message does not depend on the order in which the files were listed.
    std::ranges::sort(files);
    where.Fail("{} is listed in {}: give the copy a namespace and a component name of its own", type.name,
               fmt::join(files, " and "));
}

}  // namespace

const TypeInfo& TypeNamed(const std::string& name, const Source& where) {
    if (const TypeInfo* type = TypeInfo::Named(name)) {
        FailIfListedTwice(*type, where);
        return *type;
    }
    std::vector<std::string> known, namesakes;
    for (const TypeInfo* type : TypeInfo::All()) {
        // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        const std::string brief = type->name.substr(type->name.rfind('.') + 1);
        // Suggestions take the form that was written: short names for a short name, full ones for
        // a name with a dot.
        known.push_back(name.find('.') == name.npos ? brief : type->name);
        if (brief != name) continue;
        FailIfListedTwice(*type, where);
        namesakes.push_back(type->name);
    }
    if (!namesakes.empty()) where.Fail("'{}' is ambiguous; write {}", name, fmt::join(namesakes, " or "));
    where.Fail("unknown component '{}'{}", name, Suggest(name, known));
}

const FieldInfo& FieldNamed(const TypeInfo& type, const std::string& name, const Source& where) {
    if (const FieldInfo* field = type.FindField(name)) return *field;
    std::vector<std::string> known;
    for (const FieldInfo* field : FieldsOf(type)) known.push_back(field->name);
    where.Fail("{} has no field '{}'{}", type.name, name, Suggest(name, known));
}

std::vector<const FieldInfo*> FieldsOf(const TypeInfo& type) {
    std::vector<const FieldInfo*> fields;
    for (const TypeInfo* owner = &type; owner; owner = owner->Base()) {
        for (const FieldInfo& field : owner->fields) {
            // Of fields that share a name along the chain, this keeps just the one that FindField
            // picks for `type`.
            if (type.FindField(field.name) == &field) fields.push_back(&field);
        }
    }
    return fields;
}

std::vector<std::string> MethodNamesOf(const TypeInfo& type) {
    std::vector<std::string> names = type.Base() ? MethodNamesOf(*type.Base()) : std::vector<std::string>();
    for (const engine::MethodInfo& method : type.methods) names.push_back(method.name);
    return names;
}

bool Derives(const std::type_info& type, const std::type_info& base) {
    if (type == base) return true;
    // The runtime describes a class with one plain base by this type, and other classes with bases
    // by the one below. A class without bases is neither, so the loop is skipped.
    if (const auto* one = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return Derives(*one->__base_type, base);
    const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    for (unsigned i = 0; several && i < several->__base_count; ++i) {
        if (Derives(*(several->__base_info + i)->__base_type, base)) return true;
    }
    return false;
}

}  // namespace pack
