/*
 * Makes the component's fields and method known to the scene, and draws its text as a picture of
 * 190 by 190 pixels.
 */
#include "services/qr/qr_code_draw.h"

#include "engine/scene/reflection.h"
#include "services/qr/qr_code_util.h"

using namespace engine;

COMPONENT(QRcodeDraw, Component) {
    OPTIONAL_FIELD(QRCodes);
    FIELD(QRImage);
    METHOD(ShowCode);
}

void QRcodeDraw::ShowCode() {
    constexpr int kSide = 190;
    if (!QRCodes.empty()) QRImage->picture = QRCodeUtil::ShowQRCode(QRCodes, kSide, kSide);
}
