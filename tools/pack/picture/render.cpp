/*
 * Turns an SVG drawing into pixels, and pixels into a PNG held in memory. Render has librsvg draw
 * through cairo straight into the raster's own string, then converts that buffer in place to plain
 * RGBA bytes. EncodePng compresses such a raster, and RenderPng chains the two at the drawing's
 * own size. A failure in either library surfaces as engine::Error with that library's message.
 */
#include <librsvg/rsvg.h>
#include <png.h>

#include <cstring>

#include "engine/base/error.h"
#include "pack/picture/pictures.h"

namespace pack {
namespace {

template <class T, class Free>
auto Own(T* handle, Free free) {
    return std::unique_ptr<T, Free>(handle, free);
}

/// Cairo keeps a pixel as one premultiplied ARGB word.
void StraightenPixels(std::string& pixels) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        uint32_t word = 0;
        // The whole word is copied out first, because the steps below write over the same four
        // bytes.
        std::memcpy(&word, &pixels[i], 4);
        const uint32_t alpha = word >> 24;
        if (alpha == 0) continue;
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t value = word >> (16 - 8 * channel) & 0xFF;
            // Undoes the premultiplication, rounded to nearest: a red of 64 at alpha 128 becomes
            // (64 * 255 + 64) / 128 = 128.
            pixels[i + channel] = char(alpha == 255 ? value : (value * 255 + alpha / 2) / alpha);
        }
        pixels[i + 3] = char(alpha);
    }
}

}  // namespace

Raster Render(const Drawing& drawing, int width, int height) {
    // Starts fully transparent, since cairo paints over whatever the buffer already holds.
    Raster raster{width, height, std::string(size_t(width) * height * 4, '\0')};
    GError* error = nullptr;
    const auto document =
        Own(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(drawing.svg.data()), drawing.svg.size(), &error),
            g_object_unref);
    if (document) {
        // The context and then the surface are destroyed at the end of this block, so cairo has
        // let go of the buffer before StraightenPixels rewrites it.
        const auto surface = Own(cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(raster.rgba.data()),
                                                                     CAIRO_FORMAT_ARGB32, width, height, width * 4),
                                 cairo_surface_destroy);
        const auto context = Own(cairo_create(surface.get()), cairo_destroy);
        const RsvgRectangle viewport{0, 0, double(width), double(height)};
        rsvg_handle_render_document(document.get(), context.get(), &viewport, &error);
    }
    // Loading and drawing can share one error because drawing starts only if loading gave a
    // document.
    if (const auto failure = Own(error, g_error_free)) {
        throw engine::Error("cannot draw {}: {}", drawing.name, std::string(failure->message));
    }
    StraightenPixels(raster.rgba);
    return raster;
}

std::string EncodePng(const Raster& raster) {
    // Flat drawings shrink well without PNG's row filters, which take most of the time.
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = uint32_t(raster.width),
                    .height = uint32_t(raster.height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound to allocate by; the write replaces it with the number of bytes used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, raster.rgba.data(), 0, nullptr)) {
        throw engine::Error("cannot encode a PNG: {}", std::string(image.message));
    }
    return {buffer.get(), size};
}

std::string RenderPng(const Drawing& drawing) {
    return EncodePng(Render(drawing, int(drawing.width), int(drawing.height)));
}

}  // namespace pack
