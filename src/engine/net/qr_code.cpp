#include "engine/net/qr_code.h"

#include <qrencode.h>

#include <memory>

#include "engine/base/error.h"

namespace engine {

QrCode::QrCode(const std::string& text) {
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L),
                                                          QRcode_free);
    if (!code) throw Error("a text of {} bytes cannot be made into a QR code", text.size());
    size_ = code->width;
    for (int i = 0; i < size_ * size_; ++i) dark_.push_back(code->data[i] & 1);
}

}  // namespace engine
