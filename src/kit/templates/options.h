// Small things that games do with their options.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace kit {

/// The nodes with a button under `group`, hidden or not, in order.
std::vector<engine::Ref<engine::Node>> ButtonsUnder(engine::Ref<engine::Node> group);
/// The first text on or under an option, and its child "picture".
engine::Text& LabelOf(engine::Ref<engine::Node> option);
engine::Image& PictureOf(engine::Ref<engine::Node> option);

/// Writes a number or a text on each option, in order.
template <class T>
void Label(const std::vector<engine::Ref<engine::Node>>& options, const std::vector<T>& values) {
    for (size_t i = 0; i < options.size(); ++i) LabelOf(options[i]).Set(values.at(i));
}
/// Sets a text and shows it afresh, so that its appearing animation plays.
template <class T>
void Reveal(engine::Ref<engine::Text> blank, const T& value) {
    blank->Set(value);
    blank->Self()->Reshow();
}
/// Shows the child "lit" of one option and hides that of the others; with none, of all.
void LightOnly(const std::vector<engine::Ref<engine::Node>>& options, engine::Ref<engine::Node> chosen);
/// Shows the FrameFocus of one blank and hides those of the others; with none, of all.
void FrameOnly(const std::vector<engine::Ref<engine::Node>>& blanks, engine::Ref<engine::Node> chosen);
/// Shows the first `count` children and hides the rest.
void ShowFirst(engine::Ref<engine::Node> parent, int count);

/// Makes the node vanish now, and gives the tween that grows it back with an overshoot.
engine::Tween PopIn(engine::Ref<engine::Node> node, float seconds);
engine::Tween PopIn(const std::vector<engine::Ref<engine::Node>>& nodes, float seconds);
/// An option's text flies to a blank and becomes the blank's own. The option is left empty.
engine::Tween FlyLabel(engine::Ref<engine::Node> option, engine::Ref<engine::Node> blank, float seconds);
/// Swells a little, then shrinks to nothing.
engine::Tween ShrinkAway(engine::Ref<engine::Node> node, float seconds);
engine::Tween ShrinkAway(const std::vector<engine::Ref<engine::Node>>& nodes, float seconds);

}  // namespace kit
