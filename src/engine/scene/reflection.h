// Fields and methods by name. A component lists them once, in its .cpp file and its own namespace:
//
//     COMPONENT(Lamp, Component) {      // the class and its base
//         FIELD(bulb);                  // a scene must set it, unless it is a plain value with a default
//         OPTIONAL_FIELD(hum);
//         METHOD(Switch);
//     }
//
// Scene loading, calls by name and the pack tool's checks all use that list. What is listed must be public.
// A field is a bool, int, float, std::string, Vec2, Color, enum (see ENUM), Ref<Node>, Ref<a component>, PicturePtr,
// ClipPtr, Template, Event, a struct (see RECORD), or a std::vector or string-keyed std::map of these.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace engine {

class Clip;
class Picture;
class SceneBuilder;
struct TypeInfo;
using ClipPtr = std::shared_ptr<Clip>;
using PicturePtr = std::shared_ptr<Picture>;
using Arguments = std::vector<std::any>;

/// "Namespace.Class".
std::string NameOf(const std::type_info& type);

/// What a field or a parameter takes.
struct Shape {
    enum Kind {
        Bool,
        Int,
        Float,
        Text,
        Point,
        Colour,
        Enum,
        NodeRef,
        ComponentRef,
        Drawing,
        Sound,
        Copyable,
        Handlers,
        List,
        Map,
        Record,
        /// A parameter that only code can pass.
        Opaque,
    };

    Kind kind;
    /// List, Map: the element. Handlers: the event's arguments.
    std::vector<Shape> inner;
    /// ComponentRef, Record: the type.
    const std::type_info* type = nullptr;
    /// Enum: the members, by value.
    std::vector<std::string> names;
};

/// One value of a packed scene. Reading it as the wrong kind throws.
class FieldValue {
public:
    FieldValue(const void* data, SceneBuilder& builder) : data_(data), builder_(&builder) {}

    void Read(bool& value) const;
    void Read(int& value) const;
    void Read(float& value) const;
    void Read(std::string& value) const;
    void Read(Vec2& value) const;
    void Read(Color& value) const;
    void Read(Ref<Node>& value) const;
    void Read(Ref<Component>& value) const;
    void Read(PicturePtr& value) const;
    void Read(ClipPtr& value) const;
    void Read(Template& value) const;
    void ReadRecord(const TypeInfo& type, void* record) const;
    /// An event's handler: its owner, and the call that takes the event's arguments.
    Callback<Arguments> Handler() const;
    std::vector<FieldValue> Items() const;
    std::vector<std::pair<std::string, FieldValue>> Members() const;

private:
    const void* data_;
    SceneBuilder* builder_;
};

struct FieldInfo {
    std::string name;
    Shape shape;
    bool required;
    std::function<void(void* object, const FieldValue&)> read;
    std::function<void(void* to, void* from)> copy;
};

struct MethodInfo {
    std::string name;
    std::vector<Shape> parameters;
    std::function<void(void* object, const Arguments&)> call;
    Arguments (*read_arguments)(const std::vector<FieldValue>&);
};

struct TypeInfo {
    std::string name;
    const std::type_info* type;
    const std::type_info* base = nullptr;
    void* (*to_base)(void*) = nullptr;
    /// Null for a record or an abstract component.
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Its own; the Find functions look in the bases too.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// The source files that list it. More than one is a copy that kept the original's namespace and name.
    std::vector<std::string> files;

    static TypeInfo& Register(const std::type_info& type, const char* file);
    /// Null for a type that is not listed.
    static const TypeInfo* Of(const std::type_info& type);
    /// By "Namespace.Class", or by "Class" where only one has that name; null otherwise.
    static const TypeInfo* Named(std::string_view name);
    static std::vector<const TypeInfo*> All();

    const TypeInfo* Base() const { return base ? Of(*base) : nullptr; }
    bool IsA(const std::type_info& other) const;
    /// With `object`, a pointer to one of this type, it is moved to the base that has the member.
    const FieldInfo* FindField(std::string_view field, void** object = nullptr) const;
    const MethodInfo* FindMethod(std::string_view method, void** object = nullptr) const;
};

/// Throws when the component lists no such method or the arguments do not fit it.
void CallByName(Component& component, std::string_view method, const Arguments& arguments = {});
/// Adds to `node` a component of the same type with the same listed fields.
Component& CopyComponentTo(Component& original, Node& node);

}  // namespace engine

#include "engine/scene/reflection_templates.h"

#define ENGINE_DESCRIBE_(Class, Base)                                                  \
    static void Describe##Class(::engine::detail::Describer<Class>&);                  \
    [[maybe_unused]] static const bool kDescribed##Class =                             \
        ::engine::detail::Describer<Class>::Register<Base>(Describe##Class, __FILE__); \
    static void Describe##Class([[maybe_unused]] ::engine::detail::Describer<Class>& describer)
#define ENGINE_MEMBER_(member) #member, &std::remove_reference_t<decltype(describer)>::Described::member

#define COMPONENT(Class, Base) ENGINE_DESCRIBE_(Class, Base)
/// Lists the fields of a struct that components use as a field.
#define RECORD(Struct) ENGINE_DESCRIBE_(Struct, void)
#define FIELD(member) describer.Field(ENGINE_MEMBER_(member), true)
#define OPTIONAL_FIELD(member) describer.Field(ENGINE_MEMBER_(member), false)
#define METHOD(member) describer.Method(ENGINE_MEMBER_(member))
/// Names the members of an enum that counts from 0, in its namespace: `ENUM(Align, "left", "center", "right")`.
#define ENUM(Enum, ...) \
    inline std::vector<std::string> EnumNames(Enum) { return {__VA_ARGS__}; }
