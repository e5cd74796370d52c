// Numbers, times and sums, as a teacher reads them out.
#pragma once

#include "pack/voice/text.h"

namespace pack::voice {

/// Puts characters in place of digits and signs: 12+3=? is 十二加三等于几, 2个 is 两个, 3:30 is 三点三十分.
/// A 一 that must keep its first tone comes with that reading.
Text SpellOut(const Text& text);

/// Whether the character at `index` is a minus sign, or a colon or point within a number: read, not paused at.
bool IsPartOfSum(const Text& text, size_t index);

}  // namespace pack::voice
