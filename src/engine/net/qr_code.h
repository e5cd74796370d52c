#pragma once

#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

/// The modules of the QR code of a UTF-8 text, without a border.
class QrCode {
public:
    /// Throws an Error when the text is empty or too long.
    explicit QrCode(const std::string& text);

    /// Modules along one side.
    int Size() const { return size_; }
    /// Counted from the top left. Everything outside the code is light, so a border needs no special case.
    bool IsDark(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_ && dark_[y * size_ + x]; }

    /// Black on white, centred, with whole pixels to a module, or cameras misread it. Throws when it does not fit.
    Bitmap Draw(int width, int height) const;

private:
    int size_ = 0;
    std::vector<bool> dark_;
};

}  // namespace engine
