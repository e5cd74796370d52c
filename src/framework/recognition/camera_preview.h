#pragma once

#include <vector>

#include "engine/render/picture.h"

namespace OrvaneEngine::Camera {

/// Copies the camera's frames out of the native library, through a buffer that only ever grows.
class CameraPreview {
public:
    /// The new frame, or null. Throws without the library, and for a frame that has fewer bytes than pixels.
    engine::PicturePtr Poll();
    void FreeBuffer();

private:
    engine::PicturePtr Convert(int width, int height, int format, int size);

    std::vector<char> _buf;
    engine::Bitmap _tex;
    int _fmt = -1;
};

}  // namespace OrvaneEngine::Camera
