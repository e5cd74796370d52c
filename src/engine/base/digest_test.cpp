/*
 * Checks the digests and base64 against known answers, and that a missing file throws.
 */
#include "engine/base/digest.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {
namespace {

TEST(Digest, MatchesThePublishedVectors) {
    const TempFolder folder;
    // Longer than one 64 KiB piece, so Md5OfFile must join 15 full reads and a short one of 16960
    // bytes.
    WriteFile(folder / "million", std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5OfFile(folder / "million"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_THROW(Md5OfFile(folder / "missing"), Error);
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Base64("fooba"), "Zm9vYmE=");
}

}  // namespace
}  // namespace engine
