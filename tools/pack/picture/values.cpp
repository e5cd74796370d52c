/*
 * Converts option values from the sources into points, bounded numbers and alignments. A value of
 * the wrong shape or out of range fails at its own place in the source, and most readers here have
 * an answer for a missing value.
 */
#include "pack/picture/values.h"

namespace pack {

Point ReadPoint(const Source& value, Point fallback) {
    if (!value) return fallback;
    if (value.IsScalar()) return {value.Number(), value.Number()};
    if (value.Items().size() != 2) value.Fail("expected two numbers, found {}", value.Flow());
    return {value.Items()[0].Number(), value.Items()[1].Number()};
}

Point ReadSize(const Source& value, Point fallback) {
    const Point size = ReadPoint(value, fallback);
    // Only a value that was given is checked, so a missing one can still return a fallback of
    // zero.
    if (value && (size.x <= 0 || size.y <= 0)) value.Fail("a size must be above zero, found {}", value.Flow());
    return size;
}

int ReadInt(const Source& value, int least, int most) {
    const int number = value.Int();
    if (number < least || number > most) value.Fail("expected a number from {} to {}, found {}", least, most, number);
    return number;
}

int ReadCrossed(const Source& value, int count) {
    // The words are tested first, since ReadInt would be asked to read them as a number.
    if (!value || value.Text() == "false") return 0;
    return value.Text() == "true" ? count : ReadInt(value, 0, count);
}

std::vector<Source> ReadOneOrMore(const Source& value) {
    return value && !value.IsList() ? std::vector{value} : value.Items();
}

float ReadAlign(const Source& value) {
    // Centre must stay first, because Choose takes the first pair for a missing value.
    return Choose<float>(value, {{"center", 0}, {"top", -1}, {"left", -1}, {"bottom", 1}, {"right", 1}});
}

}  // namespace pack
