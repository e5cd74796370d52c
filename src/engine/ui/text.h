#pragma once

#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "engine/scene/reflection.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class Align { Center, Left, Right, TopLeft };
ENUM(Align, "center", "left", "right", "top_left")

/// Text in its node's rectangle. It wraps at the width and shrinks until it fits, so it is never clipped.
/// A width or height of 0 sets no limit.
class Text : public Graphic {
public:
    std::string text;
    int font_size = 48;
    Align align = Align::Center;
    /// From one line to the next, in font sizes.
    float line_height = 1.4f;
    /// A rim of this many pixels, for text on a busy ground.
    float outline = 0;
    Color outline_color;

    Text() { color = Color::Hex(0x3B3561); }

    void Set(std::string value) { text = std::move(value); }
    void Set(int number) { text = std::to_string(number); }

    void Draw(Painter& painter) override;

private:
    struct Request {
        std::string text;
        int font_size = 0;
        Vec2 box{0};

        bool operator==(const Request&) const = default;
    };

    void Typeset();

    Request set_for_;
    std::vector<PicturePtr> lines_;
    int fitted_size_ = 0;
};

}  // namespace engine
