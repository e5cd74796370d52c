/*
 * Wraps OpenSSL for hashing, random tokens and base64. The hash functions each make a Digest, feed
 * it with Add and end with Finish, which turns the raw bytes into text through Hex, as RandomToken
 * does too.
 */
#include "engine/base/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/base/error.h"

namespace engine {
namespace {

std::string Hex(const std::vector<unsigned char>& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

// One running hash that owns its OpenSSL context. Finish closes the calculation, so it comes last
// and once.
class Digest {
public:
    explicit Digest(const EVP_MD* kind) {
        if (!EVP_DigestInit(context_.get(), kind)) throw Error("OpenSSL offers no {}", EVP_MD_get0_name(kind));
    }
    Digest& Add(std::string_view bytes) {
        EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
        return *this;
    }
    std::string Finish() {
        // The size follows from the algorithm: 16 bytes for MD5, so 32 digits of text.
        std::vector<unsigned char> digest(EVP_MD_CTX_get_size(context_.get()));
        EVP_DigestFinal(context_.get(), digest.data(), nullptr);
        return Hex(digest);
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5()).Add(bytes).Finish(); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256()).Add(bytes).Finish(); }

std::string Md5OfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Digest digest(EVP_md5());
    for (std::string piece(64 << 10, '\0'); file;) {
        file.read(piece.data(), std::ssize(piece));
        // The last read usually falls short and sets the fail bit along with eof; gcount then says
        // how much of the piece is fresh.
        digest.Add(std::string_view(piece).substr(0, file.gcount()));
    }
    // A file that did not open skips the loop without reaching eof, so it ends here as well.
    if (!file.eof()) throw Error("cannot read {}: {}", path, std::strerror(errno));
    return digest.Finish();
}

std::string RandomToken(int bytes) {
    std::vector<unsigned char> token(bytes);
    if (RAND_bytes(token.data(), bytes) != 1) throw Error("the system gives no secure random numbers");
    return Hex(token);
}

std::string Base64(std::string_view bytes) {
    // Every started group of three bytes takes four characters: 5 bytes give (5 + 2) / 3 * 4 = 8.
    // OpenSSL also writes a closing zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

}  // namespace engine
