/*
 * Draws a list of picture expressions as one captioned contact sheet and writes it to a PNG file.
 * It builds the sheet as one large expression, wrapping each picture in a card with its caption
 * below and the cells in a grid, then has Pictures compose it and RenderPng encode it.
 */
#include <algorithm>

#include "engine/base/files.h"
#include "pack/picture/pictures.h"

namespace pack {

void WriteSheet(const Pictures& pictures, const Source& list, const std::string& png) {
    std::vector<Source::Entry> entries;
    if (list.IsMap()) {
        entries = list.Entries();
    } else {
        // Items of a plain list have no names, so each is captioned with its own expression as
        // text.
        for (const Source& item : list.Items()) entries.emplace_back(item.Flow(), item);
    }

    // The sheet is itself a picture expression.
    const Source frame = Source::Parse("{card: cream, size: [310, 250], radius: 20, shadow: 0}");
    const Source caption = Source::Parse("{font: 15, wrap: 300, size: [310, 56]}");
    const Source cell = Source::Parse("{gap: 2}");
    std::vector<Source> cells;
    for (const auto& [words, picture] : entries) {
        const Source parts =
            list.MakeList({frame.With("holds", picture), caption.With("text", list.MakeScalar(words))});
        cells.push_back(cell.With("column", parts));
    }
    const Source grid = Source::Parse("{columns: 6, gap: 8}").With("grid", list.MakeList(cells));
    const Source sheet = Source::Parse("{card: pale_sky, radius: 0, shadow: 0}").With("holds", grid);
    engine::WriteFile(png, RenderPng(pictures.Compose(sheet)));
}

}  // namespace pack
