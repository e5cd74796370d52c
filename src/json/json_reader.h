// JSON text as a row of tokens. Only a type mapper needs this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

struct Token {
    enum Kind { ObjectStart, PropertyName, ObjectEnd, ArrayStart, ArrayEnd, Integer, Floating, String, Boolean, Null };

    Kind kind;
    bool boolean = false;
    std::int64_t integer = 0;
    double floating = 0;
    std::string text;  // Of a String or a PropertyName.
};

/// Reads the text as the inside of an array, so a token always follows a value, and an empty text is an ArrayEnd.
/// Malformed text throws engine::Error only once the reader gets that far.
class JsonReader {
public:
    /// Texts come from phones and servers, and the mappers recurse.
    static constexpr int kMaxDepth = 128;

    /// Starts on the first token of the text.
    explicit JsonReader(std::string_view text);

    const Token& Current() const { return tokens_[position_]; }
    /// How many tokens lie behind.
    std::size_t Position() const { return position_; }
    /// Moves to the next token; false at the end of the text.
    bool Advance();
    /// Advances if the current token is of that kind, and tells whether it did.
    bool Skip(Token::Kind kind) { return Current().kind == kind && Advance(); }
    /// Throws unless the whole text is well formed and holds one value at most, however much of it was read.
    void CheckWhole() const;

private:
    std::vector<Token> tokens_;
    std::string error_;  // Why the tokens stop early, if they do.
    std::size_t position_ = 0;
};

}  // namespace json
