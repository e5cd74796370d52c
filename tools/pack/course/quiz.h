// A unit's quiz as it is written (docs/content.md, "Units"), with the short forms for arithmetic worked out.
#pragma once

#include <string>
#include <vector>

#include "pack/picture/pictures.h"
#include "pack/source.h"

namespace pack {

struct Question {
    /// The line that is spoken, and the one that is shown.
    Source say, text;
    /// At the size they have on screen. Both are scaled alike, so that what is longer or larger stays so.
    Drawing right, wrong;
};

/// A mistake, in the arithmetic too, throws an Error with its file and line.
Question ReadQuestion(const Source& question, const Pictures& pictures);

/// Draws each question's words over its right and its wrong picture.
void WriteQuizSheet(const Source& quiz, const Pictures& pictures, const std::string& png);

}  // namespace pack
