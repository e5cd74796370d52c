// The makers: each turns one kind of picture expression into a figure. docs/pictures.md describes them.
#pragma once

#include <span>
#include <string_view>

#include "pack/picture/studio.h"
#include "pack/picture/values.h"

namespace pack {

/// `value` stands after the maker's key, and `options` is the whole expression.
using MakeFigure = Figure(const Studio& studio, const Source& value, const Source& options);

struct Maker {
    std::string_view key;
    MakeFigure* make;
    std::string_view options;  ///< Its own options, with spaces between.
};
std::span<const Maker> Makers();

/// The size of numerals and signs that stand among pictures.
inline constexpr float kSymbolFont = 130;

MakeFigure MakeArt, MakeText, MakeRow, MakeColumn, MakeGrid, MakeLayers;  // layout.cpp
MakeFigure MakeCard, MakeRing, MakeBubble;                                // cards.cpp
MakeFigure MakeGroup, MakeSum, MakeEquation;                              // sums.cpp
MakeFigure MakeBond, MakeTenFrame, MakeSticks, MakeNumberLine, MakeDots;  // numbers.cpp
MakeFigure MakeClock, MakeDigital;                                        // clocks.cpp
MakeFigure MakeCoin, MakeNote;                                            // money.cpp
MakeFigure MakeShape;                                                     // shapes.cpp
MakeFigure MakeSolid, MakeBlocks;                                         // solids.cpp
MakeFigure MakeStrip, MakeRuler, MakeBalance;                             // measures.cpp
MakeFigure MakeArrow, MakeTick, MakeCross;                                // marks.cpp

}  // namespace pack
