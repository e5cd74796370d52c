/*
 * Keeps one process-wide table of listed types and finds them by C++ type or by name. Static
 * initialisers register each type here, and the table is only read afterwards. Member searches
 * start at an object's own type and climb through its listed bases, moving an untyped object
 * pointer along so that it fits the type that holds the member. CallByName and CopyComponentTo
 * build on that to work on a component known only by its base class.
 */
#include "engine/scene/reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

// Filled by static initialisers and constant from then on.
struct Registry {
    // Elements of an unordered_map keep their address when it grows, so by_name and callers may
    // hold pointers to them.
    std::unordered_map<std::type_index, TypeInfo> by_type;
    /// Null where a short name is shared.
    std::map<std::string, const TypeInfo*, std::less<>> by_name;
};

Registry& Types() {
    // Made at first use, because static initialisers in other source files may run before this
    // file's. It is never deleted, so it also outlasts static destruction.
    static auto* registry = new Registry;
    return *registry;
}

template <class Member>
const Member* FindMember(const TypeInfo* type, std::vector<Member> TypeInfo::* list, std::string_view name,
                         void** object) {
    for (; type; type = type->Base()) {
        const auto found = std::ranges::find(type->*list, name, &Member::name);
        if (found != (type->*list).end()) return &*found;
        // The pointer moves only after a miss, in step with `type`. After a search that finds
        // nothing it no longer points to the original type.
        if (object && type->to_base) *object = type->to_base(*object);
    }
    return nullptr;
}

const TypeInfo& ListedTypeOf(const Component& component) {
    const TypeInfo* type = TypeInfo::Of(typeid(component));
    if (!type) throw Error("{} is not listed: add COMPONENT(...) to its source file", NameOf(typeid(component)));
    return *type;
}

}  // namespace

std::string NameOf(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, hence std::free. It returns null on failure, and the
    // raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                            std::free);
    std::string name = plain ? plain.get() : type.name();
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // This must precede the "::" replacement, which would break the pattern: "game::(anonymous
    // namespace)::Lamp" becomes "game::Lamp", then "game.Lamp".
    for (size_t at; (at = name.find(kAnonymous)) != name.npos;) name.erase(at, kAnonymous.size());
    for (size_t at; (at = name.find("::")) != name.npos;) name.replace(at, 2, ".");
    return name;
}

TypeInfo& TypeInfo::Register(const std::type_info& type, const char* file) {
    TypeInfo& info = Types().by_type[type];
    // The assignment below resets the whole entry, so a repeated registration does not double the
    // fields; only the file list is carried over.
    std::vector<std::string> files = std::move(info.files);
    if (!std::ranges::count(files, file)) files.emplace_back(file);
    info = {.name = NameOf(type), .type = &type, .files = std::move(files)};
    Types().by_name[info.name] = &info;
    if (const size_t dot = info.name.rfind('.'); dot != std::string::npos) {
        auto [place, is_new] = Types().by_name.emplace(info.name.substr(dot + 1), &info);
        // After "game.Lamp" takes "Lamp", "ui.Lamp" turns that short name to null. A type without
        // a namespace keeps its name, since there the full name equals the key.
        if (!is_new && place->second && place->second->name != place->first) place->second = nullptr;
    }
    return info;
}

const TypeInfo* TypeInfo::Of(const std::type_info& type) {
    const auto found = Types().by_type.find(type);
    return found == Types().by_type.end() ? nullptr : &found->second;
}

const TypeInfo* TypeInfo::Named(std::string_view name) {
    const auto found = Types().by_name.find(name);
    return found == Types().by_name.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [type, info] : Types().by_type) all.push_back(&info);
    std::ranges::sort(all, {}, &TypeInfo::name);
    return all;
}

bool TypeInfo::IsA(const std::type_info& other) const {
    // The base is compared before it is looked up, so a base that is not listed itself still
    // matches.
    return *type == other || (base && (*base == other || (Base() && Base()->IsA(other))));
}

const FieldInfo* TypeInfo::FindField(std::string_view field, void** object) const {
    return FindMember(this, &TypeInfo::fields, field, object);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, void** object) const {
    return FindMember(this, &TypeInfo::methods, method, object);
}

void CallByName(Component& component, std::string_view method, const Arguments& arguments) {
    const TypeInfo& type = ListedTypeOf(component);
    // Gives the address of the complete object, which the casts from void* in to_base and call
    // rely on.
    void* object = dynamic_cast<void*>(&component);
    const MethodInfo* found = type.FindMethod(method, &object);
    if (!found) throw Error("{} lists no method {}", type.name, method);
    // The count must be checked here, as `call` indexes the arguments without a bounds check.
    if (found->parameters.size() != arguments.size()) {
        throw Error("{}.{} takes {} arguments, not {}", type.name, method, found->parameters.size(), arguments.size());
    }
    found->call(object, arguments);
}

Component& CopyComponentTo(Component& original, Node& node) {
    const TypeInfo* type = &ListedTypeOf(original);
    std::unique_ptr<Component> copy = type->create();
    void *to = dynamic_cast<void*>(copy.get()), *from = dynamic_cast<void*>(&original);
    for (; type; type = type->Base()) {
        // Each level copies only its own fields, with both pointers already moved to that level.
        // Members that are not listed keep what the constructor gave them.
        for (const FieldInfo& field : type->fields) field.copy(to, from);
        to = type->to_base(to);
        from = type->to_base(from);
    }
    return node.Add(std::move(copy));
}

bool detail::NeedsValue(const Shape& shape) {
    // For these kinds a FIELD stays required. For the others, such as Int, Handlers or Record,
    // Describer::Field drops the requirement.
    switch (shape.kind) {
        case Shape::NodeRef:
        case Shape::ComponentRef:
        case Shape::Drawing:
        case Shape::Sound:
        case Shape::Copyable:
        case Shape::List:
        case Shape::Map: return true;
        default: return false;
    }
}

}  // namespace engine
