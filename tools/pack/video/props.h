// The drawings that every lesson video shares. `where` is the place in the script to blame for a mistake.
#pragma once

#include "pack/picture/figure.h"
#include "pack/picture/pictures.h"

namespace pack {

class Props {
public:
    explicit Props(const Pictures& pictures) : pictures_(pictures) {}

    /// Any picture of the script's, at its natural size.
    Drawing Thing(const Source& picture) const { return pictures_.Compose(picture); }
    Drawing Backdrop(const Source& name) const;
    Drawing Teacher(const Source& where, bool talking) const;
    Drawing TitleCard(const Source& title, const Source& picture) const;
    Drawing Caption(const Source& line) const;
    Drawing Plate(const Source& color, Point size) const;
    Drawing Ring(const Source& color, Point size) const;
    Drawing Glow(const Source& where, Point size) const;
    Drawing Badge(const Source& where, int number) const;
    Drawing Hand(const Source& where) const;

private:
    const Pictures& pictures_;
};

Drawing Scaled(Drawing drawing, float factor);

}  // namespace pack
