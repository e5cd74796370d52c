#include "json/json_reader.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/error.h"

namespace json {
namespace {

class Tokenizer final : public nlohmann::json_sax<nlohmann::json> {
public:
    Tokenizer(std::vector<Token>& tokens, std::string& error) : tokens_(tokens), error_(error) {}

    bool null() override { return AddValue({Token::Null}); }
    bool boolean(bool value) override { return AddValue({.kind = Token::Boolean, .boolean = value}); }
    bool number_integer(std::int64_t value) override { return AddValue({.kind = Token::Integer, .integer = value}); }
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? number_integer(value) : Overflow();
    }
    bool number_float(double value, const std::string& text) override {
        // The library turns an integer that is too long into a floating number.
        if (text.find_first_of(".eE") == std::string::npos) return Overflow();
        return AddValue({.kind = Token::Floating, .floating = value});
    }
    bool string(std::string& text) override { return AddValue({.kind = Token::String, .text = std::move(text)}); }
    bool key(std::string& text) override { return Add({.kind = Token::PropertyName, .text = std::move(text)}); }
    bool binary(binary_t&) override { return Stop("binary data"); }
    bool start_object(std::size_t) override { return Open(Token::ObjectStart); }
    bool end_object() override { return Close(Token::ObjectEnd); }
    bool start_array(std::size_t) override { return Open(Token::ArrayStart); }
    bool end_array() override { return Close(Token::ArrayEnd); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        // The library's message quotes the text, which may hold a token or a password.
        return Stop(fmt::format("unexpected text at byte {}", position - 1));
    }

private:
    bool Add(Token token) {
        tokens_.push_back(std::move(token));
        return true;
    }
    bool Stop(const std::string& reason) {
        error_ = "malformed JSON: " + reason;
        return false;
    }
    bool Overflow() { return Stop("an integer does not fit 64 bits"); }
    /// The text is read as the inside of an array, which would take "1,2" as well as "1".
    bool AddValue(Token token) { return depth_ == 0 && ++values_ > 1 ? Stop("more than one value") : Add(token); }
    bool Open(Token::Kind kind) {
        if (depth_ == 0 && ++values_ > 1) return Stop("more than one value");
        if (++depth_ > JsonReader::kMaxDepth) return Stop(fmt::format("nested deeper than {}", JsonReader::kMaxDepth));
        return Add({kind});
    }
    bool Close(Token::Kind kind) {
        --depth_;
        return Add({kind});
    }

    std::vector<Token>& tokens_;
    std::string& error_;
    int depth_ = -1;  // The reader's own array does not count.
    int values_ = 0;  // At the top of the text.
};

}  // namespace

JsonReader::JsonReader(std::string_view text) {
    Tokenizer tokenizer(tokens_, error_);
    nlohmann::json::sax_parse(fmt::format("[{}]", text), &tokenizer);
    Advance();
}

bool JsonReader::Advance() {
    if (position_ + 1 < tokens_.size()) {
        ++position_;
        return true;
    }
    if (!error_.empty()) throw engine::Error(error_);
    return false;
}

void JsonReader::CheckWhole() const {
    if (!error_.empty()) throw engine::Error(error_);
}

}  // namespace json
