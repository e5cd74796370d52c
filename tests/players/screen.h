// Reading the screen as a child would: only what can be seen counts.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace players {

using engine::Node;
using engine::Ref;

/// It shows, and has not been shrunk or faded to nothing.
bool Visible(Ref<Node> node);

/// The visible texts on and under a node, joined.
std::string TextOn(Ref<Node> node);
/// The first number in that text. Throws when there is none.
int NumberOn(Ref<Node> node);
/// The expressions of the visible pictures on and under a node, such as "apple" or "{clock: 3:30}", without cards and
/// rings.
std::vector<std::string> PicturesOn(Ref<Node> node);
/// The last of those, which is the one in front. Throws when there is none.
std::string PictureOn(Ref<Node> node);
/// How many things they show: a group counts by its `count`, any other picture as one.
int CountOn(Ref<Node> node);

/// Every run of digits in a text.
std::vector<int> NumbersIn(const std::string& text);
/// Works out additions and subtractions, up to any "=": "12-3+1=?" is 10.
int ValueOf(const std::string& sum);

}  // namespace players
