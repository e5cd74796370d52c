// JPEG files for tests, which the engine only reads.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/error.h"
#include "engine/render/bitmap.h"
#include "engine/render/sdl.h"

namespace engine {

inline std::string EncodeJpeg(const Bitmap& bitmap, int quality = 95) {
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()),
                                                                   bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                                                   SDL_PIXELFORMAT_RGBA32));
    char buffer[16384];
    const std::unique_ptr<SDL_RWops, SdlDeleter<SDL_RWclose>> sink(SDL_RWFromMem(buffer, sizeof buffer));
    if (!surface || !sink || IMG_SaveJPG_RW(surface.get(), sink.get(), 0, quality) != 0) {
        throw Error("cannot encode a JPEG: {}", SDL_GetError());
    }
    return {buffer, static_cast<size_t>(SDL_RWtell(sink.get()))};
}

/// The same file with its frame header claiming other sides, and, given a `frame` marker, of that kind of frame.
inline std::string ClaimingSides(std::string jpeg, uint16_t width, uint16_t height, int frame = 0) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg.at(at)); };
    for (size_t at = 2; at + 9 <= jpeg.size(); at += 2 + (byte(at + 2) << 8 | byte(at + 3))) {
        if (const uint8_t marker = byte(at + 1); marker < 0xC0 || marker > 0xC3) continue;  // Not a frame
        if (frame) jpeg[at + 1] = static_cast<char>(frame);
        // After the marker, the header's length and the samples' precision: its height, then its width.
        const char sides[] = {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
                              static_cast<char>(width)};
        return jpeg.replace(at + 5, 4, sides, 4);
    }
    throw Error("the JPEG has no frame header");
}

}  // namespace engine
