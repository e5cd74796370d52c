// Bitmap: pixels in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// Rows from the top down; alpha is not premultiplied.
struct Bitmap {
    /// A file that claims more is taken to be damaged.
    static constexpr uint32_t kLongestSide = 8192;

    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

    /// From a PNG or JPEG file's bytes, each by its own decoder alone. Others throw an Error that gives `name`.
    static Bitmap Decode(std::string_view bytes, std::string_view name);
    std::string EncodePng() const;

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
