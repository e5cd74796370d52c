/*
 * Decodes UTF-8 one character at a time and converts bytes to and from Base64 through OpenSSL.
 * TakeCharacter consumes the caller's view, which IsUtf8 drains until it is empty or a character
 * is refused; FromBase64 relies on ToBase64 to confirm what it decoded.
 */
#include "json/encodings.h"

#include <openssl/evp.h>

#include <bit>

#include "engine/base/error.h"

namespace json {
namespace {

const unsigned char* Input(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Output(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

std::optional<char32_t> TakeCharacter(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    const int followers = std::countl_one(lead) - 1;
    if (followers < 1 || followers > 3 || text.size() < followers) return std::nullopt;
    // 0xE6 has three leading ones, so two followers and a 4-bit payload of 6; B5 and 8B extend
    // that to 0x1B5 and then 0x6D4B.
    char32_t character = lead & (0x3F >> followers);
    for (const unsigned char byte : text.substr(0, followers)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    // The least value that needs each number of followers: C0 80 would spell 0 in two bytes and is
    // refused.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kLeast[followers] || character > 0x10FFFF || surrogate) return std::nullopt;
    text.remove_prefix(followers);
    return character;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!TakeCharacter(bytes)) return false;
    }
    return true;
}

std::string ToBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Output(text), Input(bytes), bytes.size());
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    // The library counts padding as data and lets it stand anywhere; encoding the result again shows that up.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    const int size = text.empty() ? 0 : EVP_DecodeBlock(Output(bytes), Input(text), text.size()) - padding;
    if (size >= 0) bytes.resize(size);
    // "QR==" decodes to "A" as well, but "A" encodes as "QQ==", so it is refused.
    if (size < 0 || ToBase64(bytes) != text) throw engine::Error("a byte array is not valid Base64");
    return bytes;
}

}  // namespace json
