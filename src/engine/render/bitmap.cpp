#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/base/error.h"
#include "engine/render/sdl.h"

namespace engine {
namespace {

/// Straight into the bitmap: going through a surface takes half as long again.
Bitmap DecodePng(std::string_view bytes, std::string_view name) {
    png_image image{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) &&
        std::max(image.width, image.height) <= Bitmap::kLongestSide) {
        Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
        image.format = PNG_FORMAT_RGBA;
        if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return bitmap;
    }
    throw Error("the picture {} is damaged: {}", name, PNG_IMAGE_FAILED(image) ? image.message : "it is too large");
}

/// By the JPEG decoder alone: SDL_image's typed loader sniffs the bytes and would hand a file that only begins like a
/// JPEG to whichever of its decoders claims the rest.
Bitmap DecodeJpeg(std::string_view bytes, std::string_view name) {
    // Once, because setting the decoder up is not safe from several threads.
    [[maybe_unused]] static const int decoder = IMG_Init(IMG_INIT_JPG);

    const std::unique_ptr<SDL_RWops, SdlDeleter<SDL_RWclose>> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const SurfaceHandle surface(stream ? IMG_LoadJPG_RW(stream.get()) : nullptr);
    if (!surface) throw Error("the picture {} is damaged: {}", name, SDL_GetError());
    return ToBitmap(*surface);
}

}  // namespace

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
    if (bytes.starts_with("\xFF\xD8\xFF")) return DecodeJpeg(bytes, name);
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return DecodePng(bytes, name);
    throw Error("the picture {} is neither a PNG nor a JPEG file", name);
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
