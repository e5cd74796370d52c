/*
 * Has libqrencode turn a text into a square grid of modules, kept row by row, and draws that grid
 * scaled and centred on a white bitmap.
 */
#include "engine/net/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "engine/base/error.h"

namespace engine {

QrCode::QrCode(const std::string& text) {
    // Version 0 lets the library pick the smallest code that fits, and the lowest error correction
    // keeps the modules few.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L),
                                                          QRcode_free);
    if (!code) throw Error("a text of {} bytes cannot be made into a QR code", text.size());
    size_ = code->width;
    // Only the lowest bit of each byte says whether the module is dark.
    for (int i = 0; i < size_ * size_; ++i) dark_.push_back(code->data[i] & 1);
}

Bitmap QrCode::Draw(int width, int height) const {
    constexpr Pixel kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
    // Rounds down: 21 modules in 100 x 120 pixels get 4 each, so side is 84, left 8 and top 18.
    const int module = std::min(width, height) / size_;
    if (module < 1) throw Error("a QR code of {} modules does not fit {} x {} pixels", size_, width, height);

    const int side = module * size_, left = (width - side) / 2, top = (height - side) / 2;
    Bitmap bitmap(width, height, kWhite);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (IsDark(x / module, y / module)) bitmap.At(left + x, top + y) = kBlack;
        }
    }
    return bitmap;
}

}  // namespace engine
