/*
 * Draws a QR code pixel by pixel into a bitmap, by asking which module each pixel falls in, and
 * encodes that as a PNG.
 */
#include "server/qr_picture.h"

#include "engine/net/qr_code.h"
#include "engine/render/bitmap.h"

namespace littlesums::server {

std::string QrPicture(const std::string& text) {
    constexpr int kModulePixels = 12;
    constexpr int kBorderModules = 4;
    constexpr engine::Pixel kInk{0x3B, 0x35, 0x61, 0xFF}, kWhite{0xFF, 0xFF, 0xFF, 0xFF};

    const engine::QrCode code(text);
    // A code of 21 modules gives (21 + 8) * 12 = 348 pixels.
    const int side = (code.Size() + 2 * kBorderModules) * kModulePixels;
    engine::Bitmap picture(side, side, kWhite);
    // Pixels 0 to 47 fall in modules -4 to -1, the border; pixel 48 starts module 0.
    const auto module_at = [](int pixel) { return pixel / kModulePixels - kBorderModules; };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (code.IsDark(module_at(x), module_at(y))) picture.At(x, y) = kInk;
        }
    }
    return picture.EncodePng();
}

}  // namespace littlesums::server
