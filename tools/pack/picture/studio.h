// Evaluates picture expressions, and holds what the makers draw with.
#pragma once

#include <string>
#include <string_view>

#include "pack/picture/figure.h"
#include "pack/picture/gallery.h"
#include "pack/picture/typeface.h"

namespace pack {

class Studio {
public:
    explicit Studio(const std::string& root);

    /// Runs the expression's maker, then applies the options that any picture takes.
    Figure Draw(const Source& expression) const;

    Figure Text(std::string_view text, float font, Color color) const;
    /// A number, a sign or a question mark in its own colour; "_" is an empty box.
    Figure Symbol(std::string_view symbol, float font) const;
    /// The figure faded and struck through: it has been taken away.
    Figure Crossed(const Figure& figure) const;

    const Palette palette;
    const Gallery gallery;
    const Typeface typeface;

private:
    Figure DrawBare(const Source& word) const;
    Figure Finish(Figure figure, const Source& options) const;
};

}  // namespace pack
