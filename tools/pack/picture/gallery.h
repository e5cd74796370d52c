// Pictures that have a name: the project's own SVG files and the clip art.
#pragma once

#include <string>
#include <vector>

#include "pack/picture/clip_art.h"
#include "pack/picture/figure.h"

namespace pack {

class Gallery {
public:
    Gallery(const std::string& root, const Palette& palette);

    /// Looks beside the file in which `name` was written, then in the theme, then in the clip art.
    Figure Find(const Source& name) const;

private:
    /// `open` lists the files being read. They are passed over, so apple.svg can build on the clip art "apple".
    Figure Find(const std::string& name, const Source& asker, const std::vector<std::string>& open) const;
    Figure Read(std::string document, const Source& asker, const std::vector<std::string>& open) const;
    std::vector<std::string> Folders(const Source& asker) const;
    std::string NearMatches(const std::string& name, const Source& asker) const;

    std::string theme_;
    const Palette& palette_;
    Source aliases_;
    ClipArt clip_art_;
};

}  // namespace pack
