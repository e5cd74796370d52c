#include "json/json_writer.h"

#include <cmath>

#include "engine/base/error.h"
#include "json/encodings.h"

namespace json {
namespace {

void Require(bool in_place) {
    if (!in_place) throw engine::Error("a type mapper wrote a JSON token out of place");
}

std::string Escape(char32_t character) {
    switch (character) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\f': return "\\f";
        case '\r': return "\\r";
    }
    if (character >= 0x20 && character <= 0x7E) return {static_cast<char>(character)};
    if (character <= 0xFFFF) return fmt::format("\\u{:04X}", static_cast<unsigned>(character));
    const char32_t offset = character - 0x10000;
    return Escape(0xD800 + (offset >> 10)) + Escape(0xDC00 + (offset & 0x3FF));
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) quoted += Escape(TakeCharacter(text).value_or(U'\uFFFD'));
    return quoted + '"';
}

}  // namespace

void JsonWriter::BeginObject() {
    StartValue("{");
    open_ += '{';
}

void JsonWriter::PropertyName(std::string_view name) {
    Require(IsIn('{') && !AwaitsValue());
    Separate();
    text_ += Quote(name) + ':';
}

void JsonWriter::EndObject() { Close('{', '}'); }

void JsonWriter::BeginArray() {
    StartValue("[");
    open_ += '[';
}

void JsonWriter::EndArray() { Close('[', ']'); }
void JsonWriter::Null() { StartValue("null"); }
void JsonWriter::Boolean(bool value) { StartValue(value ? "true" : "false"); }
void JsonWriter::Integer(std::int64_t value) { StartValue(std::to_string(value)); }
void JsonWriter::String(std::string_view text) { StartValue(Quote(text)); }

void JsonWriter::Floating(double value) {
    if (!std::isfinite(value)) throw engine::Error("ToJson: JSON has no form for the number {}", value);
    const std::string text = fmt::format("{:.15G}", value);
    StartValue(text.find_first_of(".E") == std::string::npos ? text + ".0" : text);
}

const std::string& JsonWriter::Text() const {
    Require(open_.empty() && !text_.empty());
    return text_;
}

void JsonWriter::StartValue(std::string_view text) {
    if (IsIn('['))
        Separate();
    else
        Require(AwaitsValue());
    text_ += text;
}

void JsonWriter::Close(char opening, char closing) {
    Require(IsIn(opening) && !AwaitsValue());
    open_.pop_back();
    text_ += closing;
}

void JsonWriter::Separate() {
    if (text_.back() != open_.back()) text_ += ',';
}

}  // namespace json
