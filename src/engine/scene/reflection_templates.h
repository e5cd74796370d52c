// The machinery behind the macros of reflection.h, which includes this file.
#pragma once

namespace engine::detail {

/// For each type a field can have: its shape, and how it is read from a scene.
template <class T>
struct Codec {
    static Shape Describe() {
        if constexpr (std::is_enum_v<T>) {
            // EnumNames is found through the enum's namespace, which is why ENUM must stand there.
            // The argument only selects the overload. An enum without names is described as an
            // Int.
            if constexpr (requires { EnumNames(T{}); }) return {.kind = Shape::Enum, .names = EnumNames(T{})};
            return {Shape::Int};
        }
        if constexpr (std::is_aggregate_v<T>) return {.kind = Shape::Record, .type = &typeid(T)};
        // Still valid for a method's parameter: the method can be listed and called from code, and
        // only reading the value from a scene throws.
        return {Shape::Opaque};
    }
    static void Read(const FieldValue& from, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int number = 0;
            from.Read(number);
            value = static_cast<T>(number);
        } else if (const TypeInfo* type = TypeInfo::Of(typeid(T))) {
            // Looked up when a value is read, not when the field is listed, so the order in which
            // static initialisers register the types does not matter. Fields the scene leaves out
            // keep their present value.
            from.ReadRecord(*type, &value);
        } else {
            throw Error("a scene cannot give a {}: list it with RECORD", NameOf(typeid(T)));
        }
    }
};

// For types that have their own FieldValue::Read overload; only the kind differs between them.
template <class T, Shape::Kind kKind>
struct PlainCodec {
    static Shape Describe() { return {kKind}; }
    static void Read(const FieldValue& from, T& value) { from.Read(value); }
};

// clang-format off
template <> struct Codec<bool> : PlainCodec<bool, Shape::Bool> {};
template <> struct Codec<int> : PlainCodec<int, Shape::Int> {};
template <> struct Codec<float> : PlainCodec<float, Shape::Float> {};
template <> struct Codec<std::string> : PlainCodec<std::string, Shape::Text> {};
template <> struct Codec<Vec2> : PlainCodec<Vec2, Shape::Point> {};
template <> struct Codec<Color> : PlainCodec<Color, Shape::Colour> {};
template <> struct Codec<Ref<Node>> : PlainCodec<Ref<Node>, Shape::NodeRef> {};
template <> struct Codec<PicturePtr> : PlainCodec<PicturePtr, Shape::Drawing> {};
template <> struct Codec<ClipPtr> : PlainCodec<ClipPtr, Shape::Sound> {};
template <> struct Codec<Template> : PlainCodec<Template, Shape::Copyable> {};
// clang-format on

template <class T>
struct Codec<Ref<T>> {
    static Shape Describe() { return {.kind = Shape::ComponentRef, .type = &typeid(T)}; }
    static void Read(const FieldValue& from, Ref<T>& value) {
        Ref<Component> component;
        from.Read(component);
        // The scene yields an untyped component reference, so the type is checked here. A null
        // reference passes; a component that is not a T throws.
        value = component.As<T>();
        if (component && !value) throw Error("expected a {}", NameOf(typeid(T)));
    }
};

template <class T>
struct Codec<std::vector<T>> {
    // Shapes nest: a std::vector<std::vector<int>> is a List of a List of Int.
    static Shape Describe() { return {Shape::List, {Codec<T>::Describe()}}; }
    static void Read(const FieldValue& from, std::vector<T>& list) {
        // Elements set by the constructor are replaced, not added to. Each one is read into a
        // local, because std::vector<bool> cannot hand out a bool& to its elements.
        list.clear();
        for (const FieldValue& item : from.Items()) {
            T element{};
            Codec<T>::Read(item, element);
            list.push_back(std::move(element));
        }
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static Shape Describe() { return {Shape::Map, {Codec<T>::Describe()}}; }
    static void Read(const FieldValue& from, std::map<std::string, T>& map) {
        // Unlike a list, a map is not cleared: keys the scene does not mention keep their default,
        // and an existing key is read over.
        for (const auto& [key, member] : from.Members()) Codec<T>::Read(member, map[key]);
    }
};

template <class... Args>
struct Codec<Event<Args...>> {
    static Shape Describe() { return {Shape::Handlers, {Codec<std::decay_t<Args>>::Describe()...}}; }
    static void Read(const FieldValue& from, Event<Args...>& event) {
        for (const FieldValue& item : from.Items()) {
            Callback<Arguments> handler = item.Handler();
            // The handler is captured by value, since the loop's copy is gone when the event
            // fires. Each argument is copied into a std::any under its decayed type, the type
            // Convert looks for first.
            event.Bind({handler.Owner(), [handler](Args... args) { handler({std::any(args)...}); }});
        }
    }
};

template <class T>
T Convert(const std::any& argument) {
    // std::any_cast needs the exact type, so two everyday cases are converted below: a literal
    // "on" arrives as const char*, and 3 passed for a float arrives as int. Anything else throws,
    // a double for a float included.
    if (const T* exact = std::any_cast<T>(&argument)) return *exact;
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto* text = std::any_cast<const char*>(&argument)) return *text;
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* whole = std::any_cast<int>(&argument)) return static_cast<float>(*whole);
    }
    throw Error("an argument should be a {}, not a {}", NameOf(typeid(T)), NameOf(argument.type()));
}

template <class T>
std::any ReadArgument(const FieldValue& from) {
    T value{};
    Codec<T>::Read(from, value);
    // The std::any holds exactly a T, so Convert later takes its first branch.
    return value;
}

bool NeedsValue(const Shape& shape);

template <class T>
class Describer {
public:
    using Described = T;

    template <class Base>
    static bool Register(void (*describe)(Describer&), const char* file) {
        // Registering comes first, as it resets the entry that the steps below and `describe` then
        // fill.
        Describer describer{TypeInfo::Register(typeid(T), file)};
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "write COMPONENT(Class, its base class)");
            describer.info.base = &typeid(Base);
            // A void* carries no type, so it must become a T* before the cast to Base*, which may
            // shift the address.
            describer.info.to_base = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
            // An abstract class is not default constructible, so its `create` stays null and a
            // scene cannot make one.
            if constexpr (std::is_default_constructible_v<T>) {
                describer.info.create = [] { return std::unique_ptr<Component>(new T); };
            }
        }
        describe(describer);
        // The result only gives the macro a static variable to initialise, which is what runs the
        // registration.
        return true;
    }

    // Holder is deduced apart from T, because `&T::member` of an inherited member is a pointer to
    // a member of the base.
    template <class V, class Holder>
    void Field(const char* name, V Holder::* member, bool required) {
        Shape shape = Codec<V>::Describe();
        required = required && NeedsValue(shape);
        // Both functions cast straight to T*, so callers must first move the pointer to this type,
        // as FindField and CopyComponentTo do.
        info.fields.push_back(
            {name, std::move(shape), required,
             [member](void* object, const FieldValue& from) { Codec<V>::Read(from, static_cast<T*>(object)->*member); },
             [member](void* to, void* from) { static_cast<T*>(to)->*member = static_cast<T*>(from)->*member; }});
    }

    template <class Result, class Holder, class... Params>
    void Method(const char* name, Result (Holder::*method)(Params...)) {
        auto call = [method](void* object, const Arguments& arguments) {
            [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
                T* self = static_cast<T*>(object);
                // The index sequence pairs each parameter with the argument at its position;
                // decay_t lets a `const std::string&` parameter take a std::string.
                auto invoke = [&] { return (self->*method)(Convert<std::decay_t<Params>>(arguments[kIndex])...); };
                // A coroutine's Task is passed to the component's Run. Any other result is
                // dropped.
                if constexpr (std::is_same_v<Result, Task<>>) {
                    self->Run(invoke());
                } else {
                    invoke();
                }
            }(std::index_sequence_for<Params...>());
        };
        auto read = []([[maybe_unused]] const std::vector<FieldValue>& values) {
            [[maybe_unused]] size_t next = 0;
            // Braces evaluate from left to right, so next++ matches values to parameters in order,
            // which the arguments of a function call would not guarantee. at() throws when there
            // are too few values.
            return Arguments{ReadArgument<std::decay_t<Params>>(values.at(next++))...};
        };
        info.methods.push_back({name, {Codec<std::decay_t<Params>>::Describe()...}, call, read});
    }

    // Refers to the registry's entry, so what is added outlives this short-lived Describer.
    TypeInfo& info;
};

}  // namespace engine::detail
