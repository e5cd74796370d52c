/*
 * Looks up, lights and animates option nodes for the games, keeping no state of its own. The tween
 * helpers only build a tween and hand it back, but some of them read or change the scene already
 * at the call.
 */
#include "kit/templates/options.h"

#include "input/navigation/frame_focus.h"

namespace kit {

using namespace engine;

std::vector<Ref<Node>> ButtonsUnder(Ref<Node> group) {
    std::vector<Ref<Node>> nodes = group->Subtree();
    // Hidden buttons stay in the list, so a caller that wants only visible ones must filter again.
    std::erase_if(nodes, [](const Ref<Node>& node) { return !node->Find<Button>(); });
    return nodes;
}

Text& LabelOf(Ref<Node> option) { return option->GetBelow<Text>(); }

Image& PictureOf(Ref<Node> option) { return option->Child("picture")->Get<Image>(); }

void LightOnly(const std::vector<Ref<Node>>& options, Ref<Node> chosen) {
    for (const auto& option : options) option->Child("lit")->SetActive(option == chosen);
}

void FrameOnly(const std::vector<Ref<Node>>& blanks, Ref<Node> chosen) {
    for (const auto& blank : blanks) blank->GetBelow<input::FrameFocus>().Show(blank == chosen);
}

// A count above the number of children shows them all, and 0 hides them all.
void ShowFirst(Ref<Node> parent, int count) {
    for (int i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->SetActive(i < count);
}

Tween PopIn(Ref<Node> node, float seconds) {
    node->scale = Vec2(0);
    return ScaleTo(node, 1, seconds).With(Ease::OutBack);
}

// The label's home is read when the tween is built, so build it while the label is at rest. At the
// end the blank takes the text before the option is emptied; the other way round it would receive
// an empty text.
Tween FlyLabel(Ref<Node> option, Ref<Node> blank, float seconds) {
    const Ref<Node> label = LabelOf(option).Self();
    return Sequence().Append(MoveTo(label, LabelOf(blank).Self(), seconds)).Call([=, home = label->position] {
        LabelOf(blank).Set(LabelOf(option).text);
        LabelOf(option).Set("");
        label->position = home;
    });
}

Tween ShrinkAway(Ref<Node> node, float seconds) { return ScaleTo(node, 0, seconds).With(Ease::InBack); }

Tween PopIn(const std::vector<Ref<Node>>& nodes, float seconds) {
    Sequence together;
    for (const auto& node : nodes) together.Join(PopIn(node, seconds));
    return together;
}

Tween ShrinkAway(const std::vector<Ref<Node>>& nodes, float seconds) {
    Sequence together;
    for (const auto& node : nodes) together.Join(ShrinkAway(node, seconds));
    return together;
}

}  // namespace kit
