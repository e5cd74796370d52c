#include "pack/picture/pictures.h"

#include <algorithm>
#include <cmath>

#include "pack/picture/studio.h"

namespace pack {

Pictures::Pictures(const std::string& root) : studio_(std::make_unique<Studio>(root)) {}
Pictures::~Pictures() = default;

Drawing Pictures::Compose(const Source& expression) const {
    const Figure figure = studio_->Draw(expression);
    const auto whole = [](float length) { return std::max(1.f, std::ceil(length - 0.01f)); };
    const float width = whole(figure.width), height = whole(figure.height);
    return {.svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                               R"(viewBox="{} {} {} {}" preserveAspectRatio="none" color="{}">{}</svg>)",
                               -width / 2, -height / 2, width, height, studio_->palette.ink.Hex(), figure.body),
            .width = width,
            .height = height,
            .name = expression.Flow(),
            .border = figure.border,
            .text = figure.text};
}

Color Pictures::ParseColor(const Source& color) const { return studio_->palette.Parse(color); }

}  // namespace pack
