// Tokens as JSON text: no whitespace, ASCII only. Only a type mapper needs this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

/// Writes one value. A token that is out of place throws engine::Error.
class JsonWriter {
public:
    void BeginObject();
    void PropertyName(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Boolean(bool value);
    void Integer(std::int64_t value);
    /// At most 15 significant digits, and never without a point or an exponent. Throws unless finite.
    void Floating(double value);
    /// Bytes that are not UTF-8 become U+FFFD.
    void String(std::string_view text);

    /// The finished text.
    const std::string& Text() const;

private:
    void StartValue(std::string_view text);
    void Close(char opening, char closing);
    void Separate();
    bool IsIn(char opening) const { return open_.ends_with(opening); }
    bool AwaitsValue() const { return text_.empty() || text_.ends_with(':'); }

    std::string text_;
    std::string open_;  // The brackets not yet closed.
};

}  // namespace json
