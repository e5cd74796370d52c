/*
 * Fetches a camera frame into a buffer and turns it into a picture with red, green, blue and
 * alpha. The buffer starts empty: a frame that does not fit only makes it grow, and a later Poll
 * fetches the picture.
 */
#include "framework/recognition/camera_preview.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "framework/native/native.h"

namespace OrvaneEngine::Camera {

using namespace engine;

namespace {

constexpr int preview_id = 0;
enum Format { FMT_COLOR_RGBA, FMT_COLOR_RGB, FMT_COLOR_BGRA, FMT_COLOR_BGR };

}  // namespace

PicturePtr CameraPreview::Poll() {
    const auto capacity = static_cast<int32_t>(_buf.size());
    int32_t width = 0, height = 0, format = 0, size = 0;
    switch (Native_getCameraTexture(preview_id, &width, &height, &format, &size, _buf.data(), capacity)) {
        // The limit keeps Convert from reading past the end of the buffer.
        case 0: return Convert(width, height, format, std::min(size, capacity));
        case Native::kBufferTooSmall:
            Log::Info("need realloc");
            Log::Info("{}", size > capacity ? "realloc buf" : "BUG");
            if (size > capacity) _buf = std::vector<char>(size);
            break;
        case Native::kNothingNew: break;
        case Native::kNoSuchThing: Log::Info("no such texture"); break;
        default: Log::Info("BUG");
    }
    return nullptr;
}

void CameraPreview::FreeBuffer() {
    Log::Info("free preview buf");
    _buf = std::vector<char>();
}

PicturePtr CameraPreview::Convert(int width, int height, int format, int size) {
    // Any other format value is read as four bytes a pixel, red first.
    const int channels = format == FMT_COLOR_RGB || format == FMT_COLOR_BGR ? 3 : 4;
    const bool blue_first = format == FMT_COLOR_BGRA || format == FMT_COLOR_BGR;
    // Compares whole pixels, in 64 bits because the product may not fit an int. An RGB frame of
    // 640 by 480 has 307200 pixels: 921600 bytes pass, 921599 give 307199 and throw.
    if (width <= 0 || height <= 0 || int64_t{width} * height > size / channels) {
        throw Error("the camera gave {} bytes for a frame of {} by {}", size, width, height);
    }
    // The exchange comes first, as a later operand could be skipped and leave _fmt old.
    if (std::exchange(_fmt, format) != format || width != _tex.width || height != _tex.height) {
        Log::Info("recreate texture");
        _tex = Bitmap(width, height);
    }
    const auto* source = reinterpret_cast<const uint8_t*>(_buf.data());
    for (Pixel& pixel : _tex.pixels) {
        pixel = {source[0], source[1], source[2], channels == 4 ? source[3] : uint8_t{255}};
        if (blue_first) std::swap(pixel.r, pixel.b);
        source += channels;
    }
    return Picture::FromBitmap(_tex, "camera preview");
}

}  // namespace OrvaneEngine::Camera
