// Converts between JSON text and typed values. This is the one header to include.
//
//     enum class Size { Small, Large };
//     JSON_ENUM(Size, Small, Large)
//
//     struct Toy {
//         std::string name;
//         Size size = Size::Small;
//         std::optional<std::vector<int>> prices;
//         JSON_MEMBERS(name, size, prices)
//     };
//
//     std::string text = json::JsonMapper::ToJson(toy);           // {"name":"top","size":"Small","prices":null}
//     auto toys = json::JsonMapper::ToObject<std::vector<Toy>>(text);  // throws engine::Error if it does not fit
//
//   declared type                                      JSON form
//   bool, std::string, float, double                   the obvious one; 5.0 keeps its point
//   signed integers of 16 to 64 bits                   a number (other integers, size_t too, have none and give {})
//   an enumeration with JSON_ENUM                      its member's name
//   a record with JSON_MEMBERS, a 2D vector            an object
//   OrderedMap<V>, any map with std::string keys       an object, in the map's own order
//   vector, set, any other map                         an array; a map's entries are [key,value]
//   std::tuple, std::pair, std::array                  an array of exactly that length
//   std::optional<T>                                   null, or as T
//   Bytes, JsonData, AnonymousRecord                   see their headers
//
// Text is written without whitespace and in ASCII, other characters as \u escapes. Only std::optional remembers a
// null; any other string, collection or nested record that is given one is left empty.
//
// Records are read leniently: a member missing from the text keeps its default, and one the record lacks is skipped
// with a warning. So the same two calls serve settings files, stored records and servers' replies; the project needs
// no second serializer for plain records.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/anonymous_record.h"
#include "json/json_data.h"
#include "json/ordered_map.h"
#include "json/type.h"

namespace json {

class JsonMapper;
class JsonReader;
class JsonWriter;

/// Writes `value`. Nested values go through `cont.WriteValue`.
using CustomTypeToJson = std::function<void(JsonWriter& writer, Value value, JsonMapper& cont)>;
/// Fills the fresh `value` from the current token on and stops on the first token after it; false stands for none.
/// Nested values go through `cont.ReadValue`.
using CustomTypeToObject = std::function<bool(JsonReader& reader, Value value, JsonMapper& cont)>;
using TypeJudge = std::function<bool(const Type& type)>;

/// One entry of the registry: how the types that it accepts are written and read.
struct CustomMapper {
    int id;
    TypeJudge type_judge;
    int priority;
    CustomTypeToJson to_json;
    CustomTypeToObject to_object;
};

/// The static calls use the process's mapper and belong to the main thread. Another thread makes a mapper of its own
/// and calls Write and Read.
class JsonMapper {
public:
    /// A mapper with the thirteen built-in entries.
    JsonMapper();
    /// The process's mapper. Assign to it to replace it.
    static JsonMapper& Instance();

    template <class T>
    static std::string ToJson(const T& value) {
        return Instance().Write(value);
    }
    /// Reads the first value of `text`. A record given as null fails: ask for std::optional<T> to allow it.
    template <class T>
    static T ToObject(std::string_view text) {
        return Instance().Read<T>(text);
    }
    /// Like ToObject, but none when the text does not fit.
    template <class T>
    static std::optional<T> TryToObject(std::string_view text) {
        try {
            return ToObject<T>(text);
        } catch (const engine::Error&) {
            return std::nullopt;
        }
    }

    /// Adds an entry and returns its id. Higher priorities are asked first, then lower ids; the last built-in accepts
    /// every type at priority 0, so taking a type over needs 1 or more.
    static int RegisterCustomMapper(TypeJudge type_judge, int priority, CustomTypeToJson to_json,
                                    CustomTypeToObject to_object);
    /// False when no entry has that id.
    static bool UnregisterCustomMapper(int id);

    template <class T>
    std::string Write(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>)
            return WriteText(Value::Of(std::string(value)));
        else
            return WriteText(Value::Of(value));
    }
    template <class T>
    T Read(std::string_view text) {
        auto value = T();
        ReadText(text, Value::Of(value));
        return value;
    }

    /// The whole-text calls for a type that is known only at run time.
    std::string WriteText(Value value);
    void ReadText(std::string_view text, Value value);

    /// The continuations of a type mapper: one nested value, through the whole registry.
    void WriteValue(JsonWriter& writer, Value value);
    bool ReadValue(JsonReader& reader, Value value);

    /// The entries, in the order they are asked.
    const std::vector<CustomMapper>& Mappers() const { return mappers_; }
    /// The first entry that accepts the type, or null. Good until the registry changes.
    const CustomMapper* GetCustomMapper(const Type& type);

private:
    int Add(CustomMapper mapper);

    int mapper_id_ = 0;
    std::vector<CustomMapper> mappers_;
    std::map<const Type*, std::size_t> mapper_cache_;  // Positions in mappers_.
};

}  // namespace json
