// Declared types at run time. `TypeOf<T>()` describes T to the type mappers, which are therefore plain functions,
// compiled once. Only JSON_MEMBERS and JSON_ENUM are of daily use; see json_mapper.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

/// Inside a record: its members, inherited ones too, in the order they are written. A trailing underscore is not
/// part of the JSON name, so `class_` stands for "class".
#define JSON_MEMBERS(...) \
    [[maybe_unused]] ::json::Parts JsonMembers() { return ::json::MembersOf(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); }

/// After an enumeration, in its namespace: its members.
#define JSON_ENUM(Enum, ...)                                            \
    [[maybe_unused]] inline ::json::Enumerators JsonEnumerators(Enum) { \
        using enum Enum;                                                \
        return ::json::EnumeratorsOf(#__VA_ARGS__, __VA_ARGS__);        \
    }

namespace json {

struct JsonData;
struct Type;
class AnonymousRecord;

/// A byte array: written as "!" and the text when it is valid UTF-8, otherwise as Base64.
struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

template <class T>
const Type& TypeOf();

/// A view of some variable together with its declared type.
struct Value {
    void* address;
    const Type* type;

    /// The view of a constant is for writing out only.
    template <class T>
    static Value Of(const T& variable) {
        return {const_cast<T*>(&variable), &TypeOf<T>()};
    }
    /// The variable itself. T must be its declared type.
    template <class T>
    T& As() const {
        return *static_cast<T*>(address);
    }
};

/// A member of a record or, without a name, an element of anything else.
struct Part {
    Value value;
    std::string_view name;
};
using Parts = std::vector<Part>;

struct Enumerator {
    std::int64_t number;
    std::string_view name;
};
using Enumerators = std::vector<Enumerator>;

/// What can be done with a variable of one C++ type. An operation that makes no sense for the kind is null.
struct Type {
    enum class Kind {
        Bool,
        Integer,
        Enum,
        Floating,
        String,
        Bytes,
        JsonData,
        Tuple,
        StringMap,
        Collection,
        Pair,
        Anonymous,
        Object,
        Optional
    };
    using Fill = std::function<bool(Value element)>;

    Kind kind;
    const std::type_info* id;
    /// Makes the variable as good as new.
    void (*reset)(void* self);
    Parts (*parts)(void* self);
    /// Makes an element and adds it if `fill` returns true. False when a map already has its key.
    bool (*add)(void* self, const Fill& fill);
    std::int64_t (*get_integer)(void* self);
    /// False when the number does not fit.
    bool (*set_integer)(void* self, std::int64_t number);
    Enumerators (*enumerators)();

    /// The full C++ name.
    std::string Name() const;
    template <class T>
    bool Is() const {
        return *id == typeid(T);
    }
};

namespace detail {

/// Takes the first name off a list such as "a, b_, c".
std::string_view TakeName(std::string_view& names);

template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
concept Record = requires(T record) { record.JsonMembers(); };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Vector2 = sizeof(T) == 2 * sizeof(float) && requires(T vector) { vector.x + vector.y; };

}  // namespace detail

template <class... Members>
Parts MembersOf([[maybe_unused]] std::string_view names, const Members&... members) {
    return {Part{Value::Of(members), detail::TakeName(names)}...};
}

template <class... Members>
Enumerators EnumeratorsOf(std::string_view names, Members... members) {
    return {Enumerator{static_cast<std::int64_t>(members), detail::TakeName(names)}...};
}

namespace detail {

template <class T>
constexpr Type::Kind KindOf() {
    using Kind = Type::Kind;
    if constexpr (std::is_same_v<T, bool>)
        return Kind::Bool;
    else if constexpr (std::is_integral_v<T>)
        return std::is_signed_v<T> && sizeof(T) > 1 ? Kind::Integer : Kind::Object;
    else if constexpr (std::is_enum_v<T>)
        return Kind::Enum;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return Kind::Floating;
    else if constexpr (std::is_same_v<T, std::string>)
        return Kind::String;
    else if constexpr (std::is_same_v<T, Bytes>)
        return Kind::Bytes;
    else if constexpr (std::is_same_v<T, JsonData>)
        return Kind::JsonData;
    else if constexpr (std::is_same_v<T, AnonymousRecord>)
        return Kind::Anonymous;
    else if constexpr (Record<T> || Vector2<T>)
        return Kind::Object;
    else if constexpr (kIsA<T, std::optional>)
        return Kind::Optional;
    else if constexpr (kIsA<T, std::pair>)
        return Kind::Pair;
    else if constexpr (requires { std::tuple_size<T>::value; })
        return Kind::Tuple;
    else if constexpr (Map<T>)
        return std::is_same_v<typename T::key_type, std::string> ? Kind::StringMap : Kind::Collection;
    else if constexpr (requires(T list, T::value_type element) { list.insert(list.end(), std::move(element)); })
        return Kind::Collection;
    else
        static_assert(false, "this type has no JSON form: list its members inside it with JSON_MEMBERS(a, b, ...)");
}

template <class T>
Parts PartsOf(void* address) {
    T& self = *static_cast<T*>(address);
    if constexpr (Record<T>) {
        return self.JsonMembers();
    } else if constexpr (Vector2<T>) {
        return MembersOf("x, y", self.x, self.y);
    } else if constexpr (kIsA<T, std::optional>) {
        return self ? MembersOf("", *self) : Parts();
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        return std::apply([](const auto&... fields) { return MembersOf("", fields...); }, self);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        static constexpr bool kBits[] = {false, true};  // Its own elements have no address.
        Parts parts;
        for (bool bit : self) parts.push_back({Value::Of(kBits[bit])});
        return parts;
    } else if constexpr (std::is_class_v<T>) {
        Parts parts;
        for (const auto& element : self) parts.push_back({Value::Of(element)});
        return parts;
    } else {
        return {};
    }
}

template <class T>
bool AddTo(void* address, const Type::Fill& fill) {
    T& self = *static_cast<T*>(address);
    if constexpr (Map<T>) {
        std::pair<typename T::key_type, typename T::mapped_type> entry{};
        return !fill(Value::Of(entry)) || self.insert(std::move(entry)).second;
    } else {
        auto element = typename T::value_type();
        if (!fill(Value::Of(element))) return true;
        if constexpr (kIsA<T, std::optional>)
            self = std::move(element);
        else
            self.insert(self.end(), std::move(element));
        return true;
    }
}

template <class T>
constexpr Type Describe() {
    using Kind = Type::Kind;
    constexpr Kind kind = KindOf<T>();
    Type type{kind, &typeid(T)};
    if constexpr (std::is_move_assignable_v<T>) type.reset = [](void* self) { *static_cast<T*>(self) = T(); };
    if constexpr (kind >= Kind::Tuple) type.parts = &PartsOf<T>;
    if constexpr (kind == Kind::StringMap || kind == Kind::Collection || kind == Kind::Optional) type.add = &AddTo<T>;
    if constexpr (kind == Kind::Integer || kind == Kind::Enum) {
        type.get_integer = [](void* self) { return static_cast<std::int64_t>(*static_cast<T*>(self)); };
        type.set_integer = [](void* self, std::int64_t number) {
            return static_cast<std::int64_t>(*static_cast<T*>(self) = static_cast<T>(number)) == number;
        };
    }
    if constexpr (kind == Kind::Enum) {
        static_assert(requires { JsonEnumerators(T()); }, "name its members after it: JSON_ENUM(Color, Red, Green)");
        type.enumerators = [] { return JsonEnumerators(T()); };
    }
    return type;
}

}  // namespace detail

template <class T>
const Type& TypeOf() {
    static constexpr Type kType = detail::Describe<T>();
    return kType;
}

}  // namespace json
