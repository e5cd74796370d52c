#pragma once

#include <cstdlib>
#include <string>

#include "engine/base/files.h"

namespace littlesums {

/// What a phone's camera reads in a picture of a QR code; empty when it finds none.
inline std::string ScanQr(const std::string& png) {
    const engine::TempFolder folder;
    engine::WriteFile(folder / "code.png", png);
    const std::string scan = "cd '" + folder.Path() + "' && zbarimg -q --raw --nodbus --oneshot code.png > text";
    return std::system(scan.c_str()) == 0 ? engine::ReadFile(folder / "text") : "";
}

}  // namespace littlesums
