/*
 * Keeps the registry of type mappers and drives every conversion through it. WriteText and
 * ReadText wrap a whole text around WriteValue and ReadValue, which pick the first entry that
 * accepts the type; that entry calls back into them for nested values. Both handle optionals
 * themselves, before the registry is asked.
 */
#include "json/json_mapper.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "json/built_in_mappers.h"
#include "json/json_reader.h"
#include "json/json_writer.h"

namespace json {
namespace {

engine::Global<JsonMapper> instance;

}  // namespace

JsonMapper::JsonMapper() {
    for (CustomMapper& mapper : BuiltInMappers()) Add(std::move(mapper));
}

JsonMapper& JsonMapper::Instance() { return *instance; }

int JsonMapper::RegisterCustomMapper(TypeJudge type_judge, int priority, CustomTypeToJson to_json,
                                     CustomTypeToObject to_object) {
    return instance->Add({0, std::move(type_judge), priority, std::move(to_json), std::move(to_object)});
}

bool JsonMapper::UnregisterCustomMapper(int id) {
    // Erasing shifts the entries behind it, so cached positions would name the wrong mapper.
    instance->mapper_cache_.clear();
    return std::erase_if(instance->mappers_, [id](const CustomMapper& mapper) { return mapper.id == id; }) > 0;
}

int JsonMapper::Add(CustomMapper mapper) {
    mapper.id = mapper_id_++;
    mapper_cache_.clear();
    // Sorted by falling priority, with a new entry behind its equals: a 1 added to priorities 2,
    // 1, 0 lands just before the 0.
    const auto place = std::ranges::upper_bound(mappers_, mapper.priority, std::greater(), &CustomMapper::priority);
    return mappers_.insert(place, std::move(mapper))->id;
}

const CustomMapper* JsonMapper::GetCustomMapper(const Type& type) {
    if (auto cached = mapper_cache_.find(&type); cached != mapper_cache_.end()) return &mappers_[cached->second];
    const auto found =
        std::ranges::find_if(mappers_, [&](const CustomMapper& entry) { return entry.type_judge(type); });
    // A miss is not cached, so the judges are asked again next time.
    if (found == mappers_.end()) return nullptr;
    mapper_cache_[&type] = found - mappers_.begin();
    return &*found;
}

std::string JsonMapper::WriteText(Value value) {
    JsonWriter writer;
    WriteValue(writer, value);
    return writer.Text();
}

void JsonMapper::ReadText(std::string_view text, Value value) {
    JsonReader reader(text);
    const bool present = ReadValue(reader, value);
    // A reply with something after it is not the reply: "{...},{}" or "[...]]" is refused, not half read.
    reader.CheckWhole();
    // Only records insist on a value here; null for a string is accepted and leaves it empty.
    if (!present && value.type->kind == Type::Kind::Object) FailToParse(*value.type);
}

void JsonMapper::WriteValue(JsonWriter& writer, Value value) {
    if (value.type->kind == Type::Kind::Optional) {
        const Parts content = value.type->parts(value.address);
        return content.empty() ? writer.Null() : WriteValue(writer, content.front().value);
    }
    const CustomMapper* mapper = GetCustomMapper(*value.type);
    if (!mapper) throw engine::Error("ToJson: unsupported type {}", value.type->Name());
    mapper->to_json(writer, value, *this);
}

bool JsonMapper::ReadValue(JsonReader& reader, Value value) {
    // Drops any default first: a Tree given "class":null ends with "" rather than "oak".
    value.type->reset(value.address);
    if (value.type->kind == Type::Kind::Optional) {
        bool present = false;
        if (!reader.Skip(Token::Null)) {
            // The result also tells `add` whether the content counts, so an optional whose content
            // reads as none stays empty.
            value.type->add(value.address, [&](Value content) { return present = ReadValue(reader, content); });
        }
        return present;
    }
    if (const CustomMapper* mapper = GetCustomMapper(*value.type)) return mapper->to_object(reader, value, *this);
    // With no mapper the shape of the type is unknown, so null is the one value that can be
    // consumed.
    if (reader.Current().kind != Token::Null) throw engine::Error("ToObject: unsupported type {}", value.type->Name());
    if (!reader.Advance()) throw engine::Error("fail to parse null");
    return false;
}

}  // namespace json
