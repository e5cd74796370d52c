#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/base/error.h"
#include "engine/render/sdl.h"

namespace engine {

Bitmap ToBitmap(SDL_Surface& surface) {
    SurfaceHandle converted;
    const SDL_Surface* rgba = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!(rgba = converted.get())) throw Error("cannot convert a picture: {}", SDL_GetError());
    }
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&bitmap.At(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    rgba->w * sizeof(Pixel));
    }
    return bitmap;
}

Bitmap Bitmap::Decode(std::string_view bytes, std::string_view name) {
    // Once, because setting the decoders up is not safe from several threads.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    SurfaceHandle surface;
    if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        surface.reset(IMG_isJPG(stream) ? IMG_LoadJPG_RW(stream) : IMG_LoadPNG_RW(stream));
        SDL_RWclose(stream);
    }
    if (!surface) throw Error("the picture {} is damaged: {}", name, SDL_GetError());
    return ToBitmap(*surface);
}

std::string Bitmap::EncodePng() const {
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                                   width * 4, SDL_PIXELFORMAT_RGBA32));
    std::string png;
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &png;
    sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    if (!surface || IMG_SavePNG_RW(surface.get(), &sink, 0) != 0)
        throw Error("cannot encode a PNG: {}", SDL_GetError());
    return png;
}

}  // namespace engine
