#pragma once

#include <string>

namespace littlesums::server {

/// A PNG of the QR code of `text`, with its white border, large enough to stay sharp on a TV.
std::string QrPicture(const std::string& text);

}  // namespace littlesums::server
