#include "json/built_in_mappers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "json/encodings.h"
#include "json/json_reader.h"
#include "json/json_writer.h"

namespace json {
namespace {

using engine::Error;
using Kind = Type::Kind;

constexpr char kTextMark = '!';  // Starts a byte array that is written as text.

/// Steps over the current token, which must be of that kind, and returns it.
const Token& Take(JsonReader& reader, Token::Kind kind, Value value) {
    const Token& token = reader.Current();
    if (!reader.Skip(kind)) FailToParse(*value.type);
    return token;
}

Parts PartsOf(Value value) { return value.type->parts(value.address); }

[[noreturn]] void FailToFit(Value value) { throw Error("overflow: a number does not fit {}", value.type->Name()); }

// Scalars

void WriteBool(JsonWriter& writer, Value value, JsonMapper&) { writer.Boolean(value.As<bool>()); }

bool ReadBool(JsonReader& reader, Value value, JsonMapper&) {
    value.As<bool>() = Take(reader, Token::Boolean, value).boolean;
    return true;
}

void WriteInteger(JsonWriter& writer, Value value, JsonMapper&) {
    writer.Integer(value.type->get_integer(value.address));
}

bool ReadInteger(JsonReader& reader, Value value, JsonMapper&) {
    if (!value.type->set_integer(value.address, Take(reader, Token::Integer, value).integer)) FailToFit(value);
    return true;
}

void WriteEnum(JsonWriter& writer, Value value, JsonMapper&) {
    const Enumerators members = value.type->enumerators();
    const auto member = std::ranges::find(members, value.type->get_integer(value.address), &Enumerator::number);
    member == members.end() ? writer.Null() : writer.String(member->name);
}

bool ReadEnum(JsonReader& reader, Value value, JsonMapper&) {
    const std::string_view name = Take(reader, Token::String, value).text;
    const Enumerators members = value.type->enumerators();
    const auto member = std::ranges::find(members, name, &Enumerator::name);
    if (member == members.end()) throw Error("{} has no member named \"{}\"", value.type->Name(), name);
    return value.type->set_integer(value.address, member->number);
}

void WriteFloating(JsonWriter& writer, Value value, JsonMapper&) {
    writer.Floating(value.type->Is<float>() ? value.As<float>() : value.As<double>());
}

bool ReadFloating(JsonReader& reader, Value value, JsonMapper&) {
    const double number = reader.Current().kind == Token::Integer ? Take(reader, Token::Integer, value).integer
                                                                  : Take(reader, Token::Floating, value).floating;
    if (value.type->Is<double>()) {
        value.As<double>() = number;
    } else {
        value.As<float>() = static_cast<float>(number);
        if (std::isinf(value.As<float>())) FailToFit(value);
    }
    return true;
}

void WriteString(JsonWriter& writer, Value value, JsonMapper&) { writer.String(value.As<std::string>()); }

bool ReadString(JsonReader& reader, Value value, JsonMapper&) {
    if (reader.Skip(Token::Null)) return false;
    value.As<std::string>() = Take(reader, Token::String, value).text;
    return true;
}

void WriteBytes(JsonWriter& writer, Value value, JsonMapper&) {
    const std::string& bytes = value.As<Bytes>().data;
    writer.String(IsUtf8(bytes) ? kTextMark + bytes : ToBase64(bytes));
}

bool ReadBytes(JsonReader& reader, Value value, JsonMapper&) {
    if (reader.Skip(Token::Null)) return false;
    const std::string& text = Take(reader, Token::String, value).text;
    value.As<Bytes>().data = text.starts_with(kTextMark) ? text.substr(1) : FromBase64(text);
    return true;
}

// JsonData

/// The field that holds the value of data that is not Null.
Value FieldOf(JsonData& data) {
    switch (data.type) {
        case JsonData::Type::Bool: return Value::Of(data.BoolValue);
        case JsonData::Type::Integer: return Value::Of(data.IntegerValue);
        case JsonData::Type::Floating: return Value::Of(data.FloatingValue);
        case JsonData::Type::String: return Value::Of(data.StringValue);
        case JsonData::Type::Array: return Value::Of(data.ArrayValue);
        default: return Value::Of(data.ObjectValue);
    }
}

void WriteData(JsonWriter& writer, Value value, JsonMapper& cont) {
    auto& data = value.As<JsonData>();
    data.IsNull() ? writer.Null() : cont.WriteValue(writer, FieldOf(data));
}

bool ReadData(JsonReader& reader, Value value, JsonMapper& cont) {
    if (reader.Skip(Token::Null)) return true;
    auto& data = value.As<JsonData>();
    switch (reader.Current().kind) {
        case Token::Boolean: data.type = JsonData::Type::Bool; break;
        case Token::Integer: data.type = JsonData::Type::Integer; break;
        case Token::Floating: data.type = JsonData::Type::Floating; break;
        case Token::String: data.type = JsonData::Type::String; break;
        case Token::ArrayStart: data.type = JsonData::Type::Array; break;
        case Token::ObjectStart: data.type = JsonData::Type::Object; break;
        default: FailToParse(*value.type);
    }
    return cont.ReadValue(reader, FieldOf(data));
}

// Arrays: tuples, pairs and collections

void WriteArray(JsonWriter& writer, Value value, JsonMapper& cont) {
    writer.BeginArray();
    for (const Part& element : PartsOf(value)) cont.WriteValue(writer, element.value);
    writer.EndArray();
}

bool ReadFields(JsonReader& reader, Value value, JsonMapper& cont) {
    Take(reader, Token::ArrayStart, value);
    for (const Part& field : PartsOf(value)) cont.ReadValue(reader, field.value);
    Take(reader, Token::ArrayEnd, value);
    return true;
}

bool ReadTuple(JsonReader& reader, Value value, JsonMapper& cont) {
    return !reader.Skip(Token::Null) && ReadFields(reader, value, cont);
}

void AddElement(Value container, const std::function<void(Value element)>& read) {
    const bool added = container.type->add(container.address, [&](Value element) {
        read(element);
        return true;
    });
    if (!added) throw Error("duplicate key in {}", container.type->Name());
}

bool ReadCollection(JsonReader& reader, Value value, JsonMapper& cont) {
    if (reader.Skip(Token::Null)) return false;
    Take(reader, Token::ArrayStart, value);
    while (reader.Current().kind != Token::ArrayEnd) {
        const std::size_t start = reader.Position();
        AddElement(value, [&](Value element) { cont.ReadValue(reader, element); });
        // A reader that takes no token, as an anonymous record's, would keep this loop going for ever.
        if (reader.Position() == start) FailToParse(*value.type);
    }
    Take(reader, Token::ArrayEnd, value);
    return true;
}

// Objects: maps with string keys and records

/// Calls `read_member` with each name while the reader stands on that member's value.
bool ReadMembers(JsonReader& reader, Value value, const std::function<void(std::string_view name)>& read_member) {
    if (reader.Skip(Token::Null)) return false;
    Take(reader, Token::ObjectStart, value);
    while (!reader.Skip(Token::ObjectEnd)) read_member(Take(reader, Token::PropertyName, value).text);
    return true;
}

void WriteMembers(JsonWriter& writer, const Parts& members, JsonMapper& cont) {
    writer.BeginObject();
    for (const Part& member : members) {
        writer.PropertyName(member.name);
        cont.WriteValue(writer, member.value);
    }
    writer.EndObject();
}

void WriteMap(JsonWriter& writer, Value value, JsonMapper& cont) {
    Parts members;
    for (const Part& entry : PartsOf(value)) {
        const Parts pair = PartsOf(entry.value);
        members.push_back({pair[1].value, pair[0].value.As<std::string>()});
    }
    WriteMembers(writer, members, cont);
}

bool ReadMap(JsonReader& reader, Value value, JsonMapper& cont) {
    return ReadMembers(reader, value, [&](std::string_view name) {
        AddElement(value, [&](Value entry) {
            const Parts pair = PartsOf(entry);
            pair[0].value.As<std::string>() = name;
            cont.ReadValue(reader, pair[1].value);
        });
    });
}

/// Any type may come here once its own entry has been removed, also one without parts.
Parts MembersOfObject(Value value) { return value.type->parts ? PartsOf(value) : Parts(); }

void WriteObject(JsonWriter& writer, Value value, JsonMapper& cont) {
    WriteMembers(writer, MembersOfObject(value), cont);
}

bool ReadObject(JsonReader& reader, Value value, JsonMapper& cont) {
    const Parts members = MembersOfObject(value);
    return ReadMembers(reader, value, [&](std::string_view name) {
        if (const auto member = std::ranges::find(members, name, &Part::name); member != members.end()) {
            cont.ReadValue(reader, member->value);
            return;
        }
        engine::Log::Warning("field \"{}\" not found", name);
        JsonData dropped;
        cont.ReadValue(reader, Value::Of(dropped));
    });
}

bool ReadNothing(JsonReader&, Value, JsonMapper&) { return false; }

CustomMapper For(Kind kind, CustomTypeToJson to_json, CustomTypeToObject to_object, int priority = 0) {
    return {0, [kind](const Type& type) { return type.kind == kind; }, priority, std::move(to_json),
            std::move(to_object)};
}

}  // namespace

std::vector<CustomMapper> BuiltInMappers() {
    return {
        For(Kind::Bool, WriteBool, ReadBool),
        For(Kind::Integer, WriteInteger, ReadInteger),
        For(Kind::Enum, WriteEnum, ReadEnum),
        For(Kind::Floating, WriteFloating, ReadFloating),
        For(Kind::String, WriteString, ReadString),
        For(Kind::Bytes, WriteBytes, ReadBytes),
        For(Kind::JsonData, WriteData, ReadData),
        For(Kind::Tuple, WriteArray, ReadTuple, /*priority=*/1),
        For(Kind::StringMap, WriteMap, ReadMap),
        For(Kind::Collection, WriteArray, ReadCollection),
        For(Kind::Pair, WriteArray, ReadFields),
        For(Kind::Anonymous, WriteObject, ReadNothing),
        {0, [](const Type&) { return true; }, 0, WriteObject, ReadObject},
    };
}

void FailToParse(const Type& type) { throw Error("failed to parse {}", type.Name()); }

}  // namespace json
