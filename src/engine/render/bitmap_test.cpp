#include "engine/render/bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/testing/jpeg.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

/// Two colours side by side, large enough that JPEG's blocks keep them apart.
Bitmap TwoColours() {
    Bitmap bitmap(32, 16, {255, 201, 60, 255});
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 16; x < bitmap.width; ++x) bitmap.At(x, y) = {77, 181, 240, 255};
    }
    return bitmap;
}

TEST(Bitmap, ReadsPngAndJpegFiles) {
    const Bitmap original = TwoColours();
    EXPECT_EQ(Bitmap::Decode(original.EncodePng(), "a.png").pixels, original.pixels);

    const Bitmap jpeg = Bitmap::Decode(EncodeJpeg(original), "a.jpg");
    ASSERT_EQ(jpeg.width, original.width);
    ASSERT_EQ(jpeg.height, original.height);
    for (const auto [x, y] : {std::pair{2, 2}, {29, 13}}) {
        const Pixel got = jpeg.At(x, y), want = original.At(x, y);
        EXPECT_NEAR(got.r, want.r, 8) << x;
        EXPECT_NEAR(got.g, want.g, 8) << x;
        EXPECT_NEAR(got.b, want.b, 8) << x;
        EXPECT_EQ(got.a, 255);
    }
}

// A file is read by the decoder of the kind its first bytes claim, and by no other. Under the sanitizers the first
// case also leaked each time, when the JPEG loader handed it on to another decoder.
TEST(Bitmap, RefusesAFileThatIsNotWhatItClaims) {
    for (const std::string_view bytes : {
             "\xFF\xD8\xFF<svg width=\"0\" height=\"0\">",
             "\xFF\xD8\xFF<svg width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>",
             "\xFF\xD8\xFF\xE0 not a JPEG at all",
             "<svg width=\"4\" height=\"4\"/>",
             "GIF89a",
             "",
         }) {
        EXPECT_THAT([&] { Bitmap::Decode(bytes, "pictures/odd.png"); },
                    ::testing::ThrowsMessage<Error>(HasSubstr("pictures/odd.png")))
            << bytes;
    }
}

// A file's claim is believed no further than a PNG's: past kLongestSide a side, it is refused before its pixels are
// decoded, whatever kind of frame makes the claim. Up to it, the decoder makes good what the file lacks.
TEST(Bitmap, RefusesAJpegThatClaimsTooMuch) {
    const std::string jpeg = EncodeJpeg(TwoColours());
    struct Claim {
        uint16_t width, height;
        int frame = 0;
    };
    for (const Claim claim : std::initializer_list<Claim>{
             {12000, 9000}, {65500, 65500}, {8193, 16}, {32, 8193}, {9000, 12000, 0xC1}, {0, 16}, {32, 0}}) {
        EXPECT_THAT([&] { Bitmap::Decode(ClaimingSides(jpeg, claim.width, claim.height, claim.frame), "big.jpg"); },
                    ::testing::ThrowsMessage<Error>(HasSubstr("big.jpg is damaged")))
            << claim.width << " by " << claim.height;
    }
    for (const Claim claim : {Claim{8192, 16}, {32, 8192, 0xC1}}) {
        const Bitmap bitmap = Bitmap::Decode(ClaimingSides(jpeg, claim.width, claim.height, claim.frame), "wide.jpg");
        EXPECT_EQ(bitmap.width, claim.width);
        EXPECT_EQ(bitmap.height, claim.height);
    }
}

}  // namespace
}  // namespace engine
