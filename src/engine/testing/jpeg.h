// JPEG files for tests, which the engine only reads.
#pragma once

#include <SDL_image.h>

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

}  // namespace engine
