// Owning handles for SDL's objects. Private to the engine.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/bitmap.h"

namespace engine {

template <auto kFree>
struct SdlDeleter {
    template <class T>
    void operator()(T* handle) const {
        kFree(handle);
    }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;

Bitmap ToBitmap(SDL_Surface& surface);

}  // namespace engine
