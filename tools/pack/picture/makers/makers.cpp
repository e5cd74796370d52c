#include "pack/picture/makers/makers.h"

namespace pack {

std::span<const Maker> Makers() {
    static constexpr Maker kMakers[] = {
        {"art", MakeArt, ""},
        {"text", MakeText, "font outline wrap align"},
        {"row", MakeRow, "gap align item"},
        {"column", MakeColumn, "gap align item"},
        {"grid", MakeGrid, "columns gap align item cell"},
        {"layers", MakeLayers, ""},
        {"card", MakeCard, "size radius stroke width dashed shadow holds"},
        {"ring", MakeRing, "size radius width dashed holds"},
        {"bubble", MakeBubble, "size radius shadow holds tail"},
        {"group", MakeGroup, "count columns crossed item gap"},
        {"sum", MakeSum, "of item"},
        {"equation", MakeEquation, "font"},
    };
    return kMakers;
}

}  // namespace pack
