/*
 * Ties each key of a picture expression to the function that draws it and to the names of the
 * options that are its own.
 */
#include "pack/picture/makers/makers.h"

namespace pack {

std::span<const Maker> Makers() {
    // The table is static because the span that is returned only points into it. A new maker needs
    // a row here and a declaration in makers.h. The option names have to match those that the
    // function reads; `color` is read by many makers but stands in none of the lists.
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
        {"group", MakeGroup, "count columns crossed item gap pile"},
        {"sum", MakeSum, "of item"},
        {"equation", MakeEquation, "font"},
        {"bond", MakeBond, "of"},
        {"ten_frame", MakeTenFrame, "of crossed"},
        {"sticks", MakeSticks, "crossed"},
        {"number_line", MakeNumberLine, "mark hide hops unit"},
        {"dots", MakeDots, ""},
        {"clock", MakeClock, "hands"},
        {"digital", MakeDigital, ""},
        {"coin", MakeCoin, ""},
        {"note", MakeNote, ""},
        {"shape", MakeShape, "outline dashed face"},
        {"solid", MakeSolid, "face"},
        {"blocks", MakeBlocks, ""},
        {"strip", MakeStrip, "length unit"},
        {"ruler", MakeRuler, "unit holds length from"},
        {"balance", MakeBalance, "tilt"},
        {"arrow", MakeArrow, "length"},
        {"tick", MakeTick, ""},
        {"cross", MakeCross, ""},
    };
    return kMakers;
}

}  // namespace pack
