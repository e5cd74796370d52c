/*
 * Joins the public Pictures class to the private Studio, which draws and frames each expression;
 * Compose then names the drawing after its source.
 */
#include "pack/picture/pictures.h"

#include "pack/picture/studio.h"

namespace pack {

Pictures::Pictures(const std::string& root) : studio_(std::make_unique<Studio>(root)) {}
// Defined here because the unique_ptr needs the full Studio type to delete it, and the header
// merely declares that class.
Pictures::~Pictures() = default;

Drawing Pictures::Compose(const Source& expression) const {
    Drawing drawing = studio_->Frame(studio_->Draw(expression));
    drawing.name = expression.Flow();
    return drawing;
}

Color Pictures::ParseColor(const Source& color) const { return studio_->palette.Parse(color); }

}  // namespace pack
