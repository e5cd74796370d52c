// QR codes as pictures.
#pragma once

#include <string>

#include "engine/render/picture.h"

namespace QRCodeUtil {

/// The code of a UTF-8 text, black on white, centred and as large as whole pixels to a module allow. It has no margin
/// of its own, so show it on a light ground. Throws when the text is empty or does not fit.
engine::Bitmap GeneQRCode(const std::string& text, int width, int height);
/// The same as a picture that stays sharp when it is enlarged.
engine::PicturePtr ShowQRCode(const std::string& text, int width, int height);

}  // namespace QRCodeUtil
