/*
 * Shows one of two faces by difficulty and lets their buttons hide the badge. SetDiff also brings
 * back a badge that a click has hidden.
 */
#include "framework/widgets/win_diff.h"

#include "engine/scene/reflection.h"
#include "engine/ui/button.h"

using namespace engine;

COMPONENT(WinDiff, Component) {
    FIELD(p1);
    FIELD(p2);
    METHOD(SetDiff);
}

void WinDiff::SetDiff(int diff) {
    const bool easy = diff == 0 || diff == 1;
    Self()->Show();
    p1->SetActive(easy);
    p2->SetActive(!easy);
}

void WinDiff::OnStart() {
    for (const Ref<Node>& face : {p1, p2}) {
        // The whole subtree is searched, so a button may sit at any depth.
        for (const Ref<Node>& node : face->Subtree()) {
            const Ref<Button> button = node->Find<Button>();
            if (button && node->Showing()) button->on_click.Add(this, [this] { Self()->Hide(); });
        }
    }
}
