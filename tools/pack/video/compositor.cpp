/*
 * Keeps a cairo picture in step with the actors and converts to YUV only what has changed. Draw
 * first calls Advance, which stores each sprite's new placement and collects the areas it left and
 * entered. Repaint then paints those areas from the stored placements, and ConvertToYuv copies
 * them into a frame that otherwise keeps its pixels from earlier calls. Areas have even edges
 * throughout, because the conversion works on blocks of two by two pixels.
 */
#include "pack/video/compositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace pack {
namespace {

constexpr int kWidth = YuvFrame::kWidth, kHeight = YuvFrame::kHeight;
// The canvas is 1080 units high and the frame 720 pixels, so a drawing 300 units wide takes 200
// pixels.
constexpr float kPixelsPerUnit = kHeight / 1080.f;

struct Destroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
template <class T>
using Owned = std::unique_ptr<T, Destroy>;
using Area = cairo_rectangle_int_t;

// Flushing makes cairo finish any pending drawing before the memory is touched directly.
uint32_t* PixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
}

// At least one pixel, so that a tiny drawing still gets a surface with a width to divide by in
// Paint.
int InPixels(float length) { return std::max(1, int(std::lround(length * kPixelsPerUnit))); }

Owned<cairo_surface_t> Rasterise(const Drawing& drawing) {
    const Raster raster = Render(drawing, InPixels(drawing.width), InPixels(drawing.height));
    Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height));
    uint32_t* pixels = PixelsOf(surface.get());
    const auto* rgba = reinterpret_cast<const uint8_t*>(raster.rgba.data());
    for (int i = 0; i < raster.width * raster.height; ++i, rgba += 4) {
        const uint32_t alpha = rgba[3];
        // Cairo wants colours already multiplied by alpha: a red of 200 at alpha 128 is stored as
        // 200 * 128 / 255 = 100.
        pixels[i] = alpha << 24 | rgba[0] * alpha / 255 << 16 | rgba[1] * alpha / 255 << 8 | rgba[2] * alpha / 255;
    }
    // Tells cairo that the pixels were written without its knowledge.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

/// How an actor appears in the frame. At its natural size it lies on whole pixels, which keeps text sharp.
struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
    float opacity = 0;

    static Placement Of(const Actor& actor, float time) {
        const Pose pose = actor.At(time);
        // All unseen poses give the same empty placement, so an actor that moves while hidden
        // causes no redraw.
        if (pose.opacity < 0.01f || pose.scale < 0.02f) return {};
        const Point size{float(InPixels(actor.drawing.width)), float(InPixels(actor.drawing.height))};
        // Growth is shared by both sides, so scaling keeps the centre still. A 200 pixel image at
        // the centre has its left edge at 540; at scale 1.5 it grows by 100, and the edge moves to
        // 490.
        const Point growth = size * (pose.scale - 1);
        return {.left = std::round((kWidth - size.x) / 2 + pose.at.x * kPixelsPerUnit) - growth.x / 2,
                .top = std::round((kHeight - size.y) / 2 - pose.at.y * kPixelsPerUnit) - growth.y / 2,
                .width = size.x + growth.x,
                .height = size.y + growth.y,
                .opacity = pose.opacity};
    }

    /// The pixels that it may touch, out to even edges, since four pixels share their colour.
    Area Covered() const {
        if (opacity == 0) return {};
        // Clearing the lowest bit rounds down to an even number, so the far edge gets a larger
        // margin. With left 541 and width 200 the area runs from 538 to 744. Clamping leaves
        // nothing of a sprite that is wholly outside the frame.
        const auto edge = [](float at, int most) { return std::clamp(int(at) & ~1, 0, most); };
        const int x = edge(left - 2, kWidth), y = edge(top - 2, kHeight);
        return {x, y, edge(left + width + 4, kWidth) - x, edge(top + height + 4, kHeight) - y};
    }

    bool operator==(const Placement&) const = default;
};

// `area` must have even edges. Each pixel gets its own brightness, and each block of four shares
// one u and one v.
void ConvertToYuv(const uint32_t* pixels, const Area& area, YuvFrame& frame) {
    for (int y = area.y; y < area.y + area.height; y += 2) {
        for (int x = area.x; x < area.x + area.width; x += 2) {
            int red = 0, green = 0, blue = 0;
            for (const int corner : {0, 1, kWidth, kWidth + 1}) {
                const int at = y * kWidth + x + corner;
                const int r = pixels[at] >> 16 & 0xFF, g = pixels[at] >> 8 & 0xFF, b = pixels[at] & 0xFF;
                frame.y[at] = 16 + ((66 * r + 129 * g + 25 * b + 128) >> 8);
                red += r;
                green += g;
                blue += b;
            }
            const int at = y / 2 * (kWidth / 2) + x / 2;
            // The sums hold four pixels, so the shift is 10 and not 8, which also divides by four;
            // 512 rounds to the nearest. For any grey the weights cancel out and leave 128.
            frame.u[at] = 128 + ((-38 * red - 74 * green + 112 * blue + 512) >> 10);
            frame.v[at] = 128 + ((112 * red - 94 * green - 18 * blue + 512) >> 10);
        }
    }
}

}  // namespace

class Compositor::Canvas {
public:
    explicit Canvas(const std::vector<Actor>& actors) {
        for (const Actor& actor : actors) {
            // Actors with the same SVG text share one image. The keys are views of the actors' own
            // text.
            auto& image = images_[actor.drawing.svg];
            if (!image) image = Rasterise(actor.drawing);
            sprites_.push_back({&actor, image.get()});
        }
        // Addresses within a vector follow its order, so in one layer a later actor is painted
        // over an earlier one.
        std::ranges::sort(sprites_, {},
                          [](const Sprite& sprite) { return std::pair(sprite.actor->layer, sprite.actor); });
    }

    /// Puts every sprite where it is at that time, and returns the areas that this changes.
    std::vector<Area> Advance(float time) {
        // The region merges overlapping areas into separate rectangles, so no pixel is converted
        // twice.
        const Owned<cairo_region_t> changed(cairo_region_create());
        for (Sprite& sprite : sprites_) {
            const Placement now = Placement::Of(*sprite.actor, time);
            if (now == sprite.placement) continue;
            // The old area is needed too, or the sprite would leave a trail. Placements start out
            // empty, so the first call reports all that is visible.
            for (const Area& area : {sprite.placement.Covered(), now.Covered()}) {
                cairo_region_union_rectangle(changed.get(), &area);
            }
            sprite.placement = now;
        }
        std::vector<Area> areas(cairo_region_num_rectangles(changed.get()));
        for (int i = 0; i < areas.size(); ++i) cairo_region_get_rectangle(changed.get(), i, &areas[i]);
        return areas;
    }

    const uint32_t* Repaint(const std::vector<Area>& areas) {
        const Owned<cairo_t> context(cairo_create(surface_.get()));
        for (const Area& area : areas) cairo_rectangle(context.get(), area.x, area.y, area.width, area.height);
        // Every visible sprite is painted again, since any of them may overlap a changed area; the
        // clip protects the rest of the picture.
        cairo_clip(context.get());
        for (const Sprite& sprite : sprites_) {
            if (sprite.placement.opacity > 0) Paint(context.get(), sprite.image, sprite.placement);
        }
        return PixelsOf(surface_.get());
    }

private:
    struct Sprite {
        const Actor* actor;
        cairo_surface_t* image;
        Placement placement;
    };

    static void Paint(cairo_t* context, cairo_surface_t* image, const Placement& placement) {
        const double scale = placement.width / cairo_image_surface_get_width(image);
        // Drops the transform of the sprite before. The clip is unaffected, as cairo keeps it in
        // device coordinates.
        cairo_identity_matrix(context);
        cairo_translate(context, placement.left, placement.top);
        cairo_scale(context, scale, scale);
        cairo_set_source_surface(context, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(context, placement.opacity);
    }

    Owned<cairo_surface_t> surface_{cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)};
    // Owns the images that the sprites point to.
    std::map<std::string_view, Owned<cairo_surface_t>> images_;
    std::vector<Sprite> sprites_;
};

Compositor::Compositor(const std::vector<Actor>& actors) : canvas_(std::make_unique<Canvas>(actors)) {}

// Defined here because destroying the unique_ptr needs the complete Canvas.
Compositor::~Compositor() = default;

// When nothing has moved, the frame is left exactly as it was.
bool Compositor::Draw(float time) {
    const std::vector<Area> areas = canvas_->Advance(time);
    if (areas.empty()) return false;
    const uint32_t* pixels = canvas_->Repaint(areas);
    for (const Area& area : areas) ConvertToYuv(pixels, area, frame_);
    return true;
}

}  // namespace pack
