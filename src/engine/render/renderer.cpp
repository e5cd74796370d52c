#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <ranges>
#include <utility>

#include "engine/base/error.h"
#include "engine/video/video_stream.h"

namespace engine {

struct Renderer::Texture {
    // A texture must not outlive its renderer, and pictures keep theirs.
    std::shared_ptr<SDL_Renderer> renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>> handle;
    SDL_Point size{};
    bool opaque = true;
};

/// A picture's pixels as a texture wants them.
struct Renderer::Texels {
    Texels(const Picture& picture, bool premultiply);

    Bitmap bitmap;
    bool opaque;
};

namespace {

// A smaller picture is decoded sooner than a thread is started.
constexpr float kAreaWorthAThread = 200 * 200;

// Smoothing straight alpha would give every drawing a dark fringe.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

/// The next best thing to that: clear pixels take the colour of the drawing beside them.
void SpreadEdgeColours(Bitmap& bitmap) {
    auto spread = [](Pixel& a, Pixel& b) {
        if (a.a == 0 && b.a > 0) a = {b.r, b.g, b.b, 0};
        if (b.a == 0 && a.a > 0) b = {a.r, a.g, a.b, 0};
    };
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (x > 0) spread(bitmap.At(x - 1, y), bitmap.At(x, y));
            if (y > 0) spread(bitmap.At(x, y - 1), bitmap.At(x, y));
        }
    }
}

Uint8 ToByte(float value) { return static_cast<Uint8>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); }

}  // namespace

Renderer::Texels::Texels(const Picture& picture, bool premultiply) : bitmap(picture.Pixels()) {
    // Blue first, as the screen has it: the software renderer is several times slower with any other order.
    uint8_t least_alpha = 255;
    for (Pixel& p : bitmap.pixels) std::swap(p.r, p.b), least_alpha &= p.a;
    opaque = least_alpha == 255;
    if (opaque) return;
    if (!premultiply) {
        SpreadEdgeColours(bitmap);
        return;
    }
    for (Pixel& p : bitmap.pixels) p = {Uint8(p.r * p.a / 255), Uint8(p.g * p.a / 255), Uint8(p.b * p.a / 255), p.a};
}

Renderer::Renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) throw Error("cannot draw in the window: {}", SDL_GetError());
    renderer_.reset(renderer, SDL_DestroyRenderer);
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(kScreenSize.x), static_cast<int>(kScreenSize.y));
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer knows only the standard modes.
    premultiplied_ = SDL_SetRenderDrawBlendMode(renderer, Premultiplied()) == 0;
    SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT709);
}

std::shared_ptr<Renderer::Texture> Renderer::MakeTexture(Uint32 format, int access, int width, int height) const {
    auto texture = std::make_shared<Texture>(renderer_);
    texture->handle.reset(SDL_CreateTexture(renderer_.get(), format, access, width, height));
    if (!texture->handle) throw Error("cannot make a texture of {} by {}: {}", width, height, SDL_GetError());
    texture->size = {width, height};
    SDL_SetTextureScaleMode(texture->handle.get(), SDL_ScaleModeLinear);
    return texture;
}

std::shared_ptr<Renderer::Texture> Renderer::Upload(const Texels& texels, bool sharp) const {
    const Bitmap& bitmap = texels.bitmap;
    auto texture = MakeTexture(SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    texture->opaque = texels.opaque;
    SDL_Texture* handle = texture->handle.get();
    SDL_UpdateTexture(handle, nullptr, bitmap.pixels.data(), bitmap.width * static_cast<int>(sizeof(Pixel)));
    if (sharp) SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);
    return texture;
}

// Only what shows is ever decoded, so hidden pages cost nothing. A new scene's pictures are decoded side by side.
void Renderer::UploadNewPictures(const DrawList& list) const {
    std::vector<std::pair<const Picture*, std::future<Texels>>> decoding;
    for (const Quad& quad : list) {
        const Picture* picture = quad.picture.get();
        if (!picture || picture->texture) continue;
        // A damaged picture keeps the empty texture, so that it is reported once.
        picture->texture = std::make_shared<Texture>();
        const bool large = picture->Size().x * picture->Size().y >= kAreaWorthAThread;
        decoding.emplace_back(picture, std::async(large ? std::launch::async : std::launch::deferred,
                                                  [=, this] { return Texels(*picture, premultiplied_); }));
    }
    // The backdrop comes first in the list and takes longest.
    for (auto& [picture, texels] : std::views::reverse(decoding))
        Guard([&] { picture->texture = Upload(texels.get(), picture->Sharp()); });
}

const Renderer::Texture& Renderer::TextureOf(const Quad& quad) {
    if (!quad.video) return *static_cast<const Texture*>(quad.picture->texture.get());
    const VideoFrame& frame = *quad.video;
    if (!video_ || video_->size.x != frame.width || video_->size.y != frame.height) {
        video_ = MakeTexture(SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        video_serial_ = 0;
    }
    if (std::exchange(video_serial_, frame.serial) != frame.serial) {
        SDL_UpdateYUVTexture(video_->handle.get(), nullptr, frame.planes[0], frame.pitches[0], frame.planes[1],
                             frame.pitches[1], frame.planes[2], frame.pitches[2]);
    }
    return *video_;
}

// The software renderer rounds a rectangle's corner and its size down separately, which opens seams between the slices
// of a card. Corners on whole pixels of the window, the far ones a little further in than the near, survive that.
Vec2 Renderer::Snapped(Vec2 corner, Vec2 middle) const {
    if (!software_) return corner;
    Vec2 scale;
    SDL_RenderGetScale(renderer_.get(), &scale.x, &scale.y);
    return (glm::round(corner * scale) + 0.25f + 0.25f * glm::step(middle, corner)) / scale;
}

void Renderer::DrawQuad(const Quad& quad) {
    const Texture& texture = TextureOf(quad);
    if (!texture.handle) return;
    const SDL_BlendMode blend = premultiplied_ ? Premultiplied() : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture.handle.get(), texture.opaque && quad.color.a >= 1 ? SDL_BLENDMODE_NONE : blend);

    const SDL_Rect clip{static_cast<int>(quad.clip.min.x), static_cast<int>(kScreenSize.y - quad.clip.max.y),
                        static_cast<int>(quad.clip.Size().x), static_cast<int>(quad.clip.Size().y)};
    SDL_RenderSetClipRect(renderer_.get(), quad.clip == kScreen ? nullptr : &clip);
    if (quad.video) {
        // Only a plain copy converts YUV on every renderer.
        const Rect area = quad.placement.Bounds({{0, 0}, {1, 1}});
        const SDL_FRect target{area.min.x, kScreenSize.y - area.max.y, area.Size().x, area.Size().y};
        SDL_RenderCopyF(renderer_.get(), texture.handle.get(), nullptr, &target);
        return;
    }

    const Color& c = quad.color;
    const float dim = premultiplied_ ? c.a : 1;
    const SDL_Color tint{ToByte(c.r * dim), ToByte(c.g * dim), ToByte(c.b * dim), ToByte(c.a)};
    constexpr Vec2 kCorners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    constexpr int kTriangles[] = {0, 1, 2, 0, 2, 3};
    const Affine to_window = Affine{{1, 0}, {0, -1}, {0, kScreenSize.y}} * quad.placement;
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 point = Snapped(to_window(kCorners[i]), to_window(Vec2(0.5f)));
        const Vec2 part = glm::clamp(quad.part.At(kCorners[i]), 0.f, 1.f);
        vertices[i] = {{point.x, point.y}, tint, {part.x, 1 - part.y}};
    }
    SDL_RenderGeometry(renderer_.get(), texture.handle.get(), vertices, 4, kTriangles, 6);
}

void Renderer::Draw(const DrawList& list) {
    UploadNewPictures(list);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    for (const Quad& quad : list) DrawQuad(quad);
    SDL_RenderPresent(renderer_.get());
    if (std::ranges::none_of(list, &Quad::video)) video_.reset();
}

}  // namespace engine
