#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// After <cstdio>, for the FILE that it names.
#include <jpeglib.h>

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

/// The decoder's way out of a file that it cannot read: it must not return to the decoder, nor unwind through it.
struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf failed;
};

/// Its own frame, so that nothing between the jump's start and end has a destructor to skip.
bool ReadJpegHeader(jpeg_decompress_struct& jpeg, JpegErrors& errors, std::string_view bytes) {
    if (setjmp(errors.failed)) return false;  // NOLINT(cert-err52-cpp): the decoder's own way to fail
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    return true;
}

/// The sides that a JPEG file claims, read by the same decoder as its pixels and before anything is allocated for
/// them. A file that claims too much, or whose header cannot be read, throws.
void CheckJpegSides(std::string_view bytes, std::string_view name) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr common) {
        std::longjmp(static_cast<JpegErrors*>(common->err)->failed, 1);  // NOLINT(cert-err52-cpp)
    };
    errors.output_message = [](j_common_ptr) {};  // A warning is not worth a line on stderr.
    const bool read = ReadJpegHeader(jpeg, errors, bytes);
    char reason[JMSG_LENGTH_MAX] = "it is too large";
    if (!read) errors.format_message(reinterpret_cast<j_common_ptr>(&jpeg), reason);
    const bool fits = read && std::max(jpeg.image_width, jpeg.image_height) <= Bitmap::kLongestSide;
    jpeg_destroy_decompress(&jpeg);
    if (!fits) throw Error("the picture {} is damaged: {}", name, reason);
}

/// By the JPEG decoder alone: SDL_image's typed loader sniffs the bytes and would hand a file that only begins like a
/// JPEG to whichever of its decoders claims the rest.
Bitmap DecodeJpeg(std::string_view bytes, std::string_view name) {
    CheckJpegSides(bytes, name);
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
