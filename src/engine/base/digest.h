// Digests, unguessable tokens and base64. Safe from any thread. Digests are lower-case hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Md5(std::string_view bytes);
/// Reads the file piece by piece. Throws an Error that names it.
std::string Md5OfFile(const std::string& path);
std::string Sha256(std::string_view bytes);

/// `bytes` random bytes from the system's secure source, in hexadecimal.
std::string RandomToken(int bytes = 16);

std::string Base64(std::string_view bytes);

}  // namespace engine
