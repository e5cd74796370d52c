// A small software rasteriser for screenshots: smoother than SDL's, and it needs no video driver.
#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>
#include <map>

#include "engine/base/error.h"
#include "engine/render/draw_list.h"
#include "engine/video/video_stream.h"

namespace engine {
namespace {

// Adding a half makes the cast round to the nearest: 127.6 becomes 128.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)); }

Bitmap FromVideo(const VideoFrame& frame) {
    Bitmap bitmap(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // These are the BT.709 factors for limited range, the conversion Renderer asks of SDL
            // too: without colour, a luma of 16 gives 0 and 235 gives 255.
            const float luma = 1.164f * static_cast<float>(frame.planes[0][y * frame.pitches[0] + x] - 16);
            // The colour planes hold one sample for two by two pixels, so pixel (5, 3) reads
            // column 2 of row 1.
            const auto u = static_cast<float>(frame.planes[1][y / 2 * frame.pitches[1] + x / 2] - 128);
            const auto v = static_cast<float>(frame.planes[2][y / 2 * frame.pitches[2] + x / 2] - 128);
            bitmap.At(x, y) = {ToByte(luma + 1.793f * v), ToByte(luma - 0.213f * u - 0.533f * v),
                               ToByte(luma + 2.112f * u), 255};
        }
    }
    return bitmap;
}

/// Premultiplied: colours from 0 to 255, alpha from 0 to 1.
glm::vec4 Texel(const Bitmap& bitmap, int x, int y) {
    const Pixel p = bitmap.At(std::clamp(x, 0, bitmap.width - 1), std::clamp(y, 0, bitmap.height - 1));
    return glm::vec4(p.r, p.g, p.b, 1) * (p.a / 255.f);
}

// Pixel centres lie at halves: an x of 2.5 gives pixel 2 alone, and 3.0 an even mix of pixels 2
// and 3. At the border Texel repeats the outermost pixel.
glm::vec4 Sample(const Bitmap& bitmap, Vec2 at, bool sharp) {
    if (sharp) return Texel(bitmap, static_cast<int>(at.x), static_cast<int>(at.y));
    const Vec2 corner = glm::floor(at - 0.5f), t = at - 0.5f - corner;
    const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
    return glm::mix(glm::mix(Texel(bitmap, x, y), Texel(bitmap, x + 1, y), t.x),
                    glm::mix(Texel(bitmap, x, y + 1), Texel(bitmap, x + 1, y + 1), t.x), t.y);
}

// Walks the screen's pixels and maps each back into the quad, so a turned or enlarged quad leaves
// no holes.
void DrawQuad(const Quad& quad, const Bitmap& source, Bitmap& screen) {
    const Rect area = quad.placement.Bounds({{0, 0}, {1, 1}}).Intersection(quad.clip).Intersection(kScreen);
    const Affine to_quad = quad.placement.Inverse();
    const Vec2 source_size(source.width, source.height);
    const bool sharp = quad.picture && quad.picture->Sharp();
    const glm::vec4 tint = glm::vec4(quad.color.r, quad.color.g, quad.color.b, 1) * quad.color.a;

    for (int y = static_cast<int>(std::round(area.min.y)); y < std::round(area.max.y); ++y) {
        for (int x = static_cast<int>(std::round(area.min.x)); x < std::round(area.max.x); ++x) {
            const Vec2 inside = to_quad(Vec2(x, y) + 0.5f);
            // The bounds of a turned quad take in pixels outside it. The small margin keeps
            // centres that lie on an edge from being lost to rounding.
            if (!Rect{Vec2(-1e-4f), Vec2(1 + 1e-4f)}.Contains(inside)) continue;
            const Vec2 part = quad.part.At(inside);
            // The quad's y runs upwards and the bitmap's rows run downwards, here as in the row of
            // the screen below.
            const glm::vec4 over = Sample(source, Vec2(part.x, 1 - part.y) * source_size, sharp) * tint;
            Pixel& under = screen.At(x, screen.height - 1 - y);
            // The colour in over already carries its alpha, so it is added as it is: half-clear
            // white over black gives 127.5, stored as 128.
            const glm::vec4 mixed = over + glm::vec4(under.r, under.g, under.b, 0) * (1 - over.a);
            under = {ToByte(mixed.r), ToByte(mixed.g), ToByte(mixed.b), 255};
        }
    }
}

}  // namespace

Bitmap Rasterize(const DrawList& list) {
    Bitmap screen(static_cast<int>(kScreenSize.x), static_cast<int>(kScreenSize.y), {0, 0, 0, 255});
    std::map<const Picture*, Bitmap> decoded;
    for (const Quad& quad : list) {
        Guard([&] {
            if (quad.video) return DrawQuad(quad, FromVideo(*quad.video), screen);
            // Decodes a picture once for however many quads show it. Pixels runs before the entry
            // is made, so a decode that throws leaves no empty bitmap behind.
            if (!decoded.contains(quad.picture.get())) decoded[quad.picture.get()] = quad.picture->Pixels();
            DrawQuad(quad, decoded[quad.picture.get()], screen);
        });
    }
    return screen;
}

}  // namespace engine
