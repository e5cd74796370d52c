#include "services/qr/qr_code_util.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/net/qr_code.h"

namespace QRCodeUtil {

using namespace engine;

Bitmap GeneQRCode(const std::string& text, int width, int height) {
    constexpr Pixel kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
    const QrCode code(text);
    const int module = std::min(width, height) / code.Size();
    if (module < 1) throw Error("a QR code of {} modules does not fit {} x {} pixels", code.Size(), width, height);

    const int side = module * code.Size(), left = (width - side) / 2, top = (height - side) / 2;
    Bitmap bitmap(width, height, kWhite);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (code.IsDark(x / module, y / module)) bitmap.At(left + x, top + y) = kBlack;
        }
    }
    return bitmap;
}

PicturePtr ShowQRCode(const std::string& text, int width, int height) {
    return Picture::FromBitmap(GeneQRCode(text, width, height), "QR code", true);
}

}  // namespace QRCodeUtil
