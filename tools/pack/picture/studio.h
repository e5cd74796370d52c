// Evaluates picture expressions, and holds what the makers draw with.
#pragma once

#include <string>
#include <string_view>

#include "pack/picture/figure.h"
#include "pack/picture/gallery.h"
#include "pack/picture/pictures.h"
#include "pack/picture/typeface.h"

namespace pack {

class Studio {
public:
    explicit Studio(const std::string& root);

    /// Runs the expression's maker, then applies the options that any picture takes.
    Figure Draw(const Source& expression) const;

    /// The figure as a document of its own, a whole number of pixels each way.
    Drawing Frame(const Figure& figure) const;
    /// The figure without its empty margins, which are found by rendering it small.
    Figure Trimmed(const Figure& figure) const;

    Figure Text(std::string_view text, float font, Color color) const;
    /// A number, a sign or a question mark in its own colour; "_" is an empty box.
    Figure Symbol(std::string_view symbol, float font) const;
    /// The figure faded and struck through: it has been taken away.
    Figure Crossed(const Figure& figure) const;
    /// Two eyes and a smile, 100 pixels wide.
    Figure Face() const;

    const Palette palette;
    const Gallery gallery;
    const Typeface typeface;

private:
    Figure DrawBare(const Source& word) const;
    Figure Finish(Figure figure, const Source& options) const;
};

}  // namespace pack
