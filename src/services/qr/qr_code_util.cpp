/*
 * Draws a text as a QR bitmap and wraps that in a picture, so both forms fail on the same texts.
 */
#include "services/qr/qr_code_util.h"

#include "engine/net/qr_code.h"

namespace QRCodeUtil {

using namespace engine;

Bitmap GeneQRCode(const std::string& text, int width, int height) { return QrCode(text).Draw(width, height); }

PicturePtr ShowQRCode(const std::string& text, int width, int height) {
    return Picture::FromBitmap(GeneQRCode(text, width, height), "QR code", true);
}

}  // namespace QRCodeUtil
