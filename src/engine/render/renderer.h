// Renderer: draws lists through SDL and keeps the pictures' textures. Private to the window.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sdl.h"

namespace engine {

class Renderer {
public:
    explicit Renderer(SDL_Window* window);

    void Draw(const DrawList& list);

private:
    struct Texture;
    struct Texels;

    std::shared_ptr<Texture> MakeTexture(Uint32 format, int access, int width, int height) const;
    std::shared_ptr<Texture> Upload(const Texels& texels, bool sharp) const;
    // Has to run before the quads are drawn, since TextureOf takes a picture's texture as given.
    void UploadNewPictures(const DrawList& list) const;
    const Texture& TextureOf(const Quad& quad);
    Vec2 Snapped(Vec2 corner, Vec2 middle) const;
    void DrawQuad(const Quad& quad);

    std::shared_ptr<SDL_Renderer> renderer_;
    // The second tells whether SDL took the custom blend mode; texels, blending and tint must all
    // follow it.
    bool software_ = false, premultiplied_ = false;
    std::shared_ptr<Texture> video_;
    // The serial of the frame last uploaded to video_, set back to 0 when that texture is remade.
    uint64_t video_serial_ = 0;
};

}  // namespace engine
