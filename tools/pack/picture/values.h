// Reading the values of a picture's options.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "pack/picture/figure.h"

namespace pack {

/// `[x, y]`, or one number for both.
Point ReadPoint(const Source& value, Point fallback = {});
/// The same, but above zero.
Point ReadSize(const Source& value, Point fallback = {});
int ReadInt(const Source& value, int least, int most);
/// How many of `count` things are taken away: a number, or true for all.
int ReadCrossed(const Source& value, int count);
/// A list's items, or a lone value as a list of one.
std::vector<Source> ReadOneOrMore(const Source& value);
/// An alignment as Row and Column take it.
float ReadAlign(const Source& value);

/// The meaning of one of a fixed set of words. A missing value means the first.
template <class T>
T Choose(const Source& word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    std::string words;
    for (const auto& [name, meaning] : choices) {
        if (!word || word.Text() == name) return meaning;
        words += fmt::format(" {}", name);
    }
    word.Fail("{} is not one of:{}", word.Text(), words);
}

}  // namespace pack
