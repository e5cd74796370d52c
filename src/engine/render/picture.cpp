/*
 * Makes pictures either from a PNG, of which just the header is read at first, or from pixels that
 * are already decoded. Pixels tells the two apart by whether file_ is empty, so a picture made by
 * FromBitmap must leave it empty.
 */
#include "engine/render/picture.h"

#include "engine/base/error.h"
#include "engine/base/global.h"

namespace engine {
namespace {

// The length is given because the text holds zero bytes, and would otherwise end at the first.
constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Not a Global: pictures held by other Globals outlive any reset of it.
int picture_count = 0;

uint32_t BigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

}  // namespace

Picture::Picture(std::string name) : name_(std::move(name)) { ++picture_count; }

Picture::~Picture() { --picture_count; }

PicturePtr Picture::FromFile(std::string bytes, std::string name, float border) {
    // The 8 more bytes are the width and height read below; anything shorter is left to the
    // decoder.
    if (bytes.size() < kPngStart.size() + 8 || !bytes.starts_with(kPngStart)) {
        return FromBitmap(Bitmap::Decode(bytes, name), name);
    }
    const std::string_view header = std::string_view(bytes).substr(kPngStart.size());
    const uint32_t width = BigEndian(header.substr(0, 4)), height = BigEndian(header.substr(4, 4));
    // Damage further on in the file does not show here, but when Pixels decodes it.
    if (width == 0 || height == 0 || width > Bitmap::kLongestSide || height > Bitmap::kLongestSide) {
        throw Error("the picture {} is damaged: it claims to be {} by {}", name, width, height);
    }
    PicturePtr picture(new Picture(name));
    picture->size_ = {width, height};
    picture->border_ = border;
    picture->file_ = std::move(bytes);
    return picture;
}

PicturePtr Picture::FromBitmap(Bitmap bitmap, std::string name, bool sharp) {
    PicturePtr picture(new Picture(std::move(name)));
    picture->size_ = {bitmap.width, bitmap.height};
    picture->sharp_ = sharp;
    picture->bitmap_ = std::move(bitmap);
    return picture;
}

const PicturePtr& Picture::White() {
    static Global<PicturePtr> white;
    if (!*white) *white = FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}), "white", true);
    return *white;
}

Bitmap Picture::Pixels() const { return file_.empty() ? bitmap_ : Bitmap::Decode(file_, name_); }

int Picture::Count() { return picture_count; }

}  // namespace engine
