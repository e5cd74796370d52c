/*
 * Holds the behaviour of three reading pages: turning between two sheets, scrolling a long text by
 * key, and showing one random child.
 */
#include "shell/menu/reading_pages.h"

#include <algorithm>

#include "engine/engine.h"
#include "input/navigation/multi_input_helper.h"
#include "input/navigation/row_major_navi.h"

namespace RootScene {

using namespace engine;

COMPONENT(Introduce, Component) {
    FIELD(p1);
    FIELD(p2);
    FIELD(nextPageBtn);
    FIELD(frontPageBtn);
}
COMPONENT(YHXY_Controller, Component) { FIELD(xieyi_text); }
COMPONENT(RandomLoading, Component) {}

void Introduce::OnCreated() {
    nextPageBtn->on_click.Add(this, [this] { TurnTo(p2); });
    frontPageBtn->on_click.Add(this, [this] { TurnTo(p1); });
}

// The sheets are switched before the grid is filled, because the filter keeps only nodes that are
// showing. A sheet needs at least one showing button, or at(0) throws.
void Introduce::TurnTo(Ref<Node> sheet) {
    p1->SetActive(sheet == p1);
    p2->SetActive(sheet == p2);
    auto& grid = Self()->Get<input::RowMajorNavi>();
    grid._targets = sheet->Subtree();
    std::erase_if(grid._targets, [](Ref<Node> node) { return !node->Showing() || !node->Find<Button>(); });
    grid.Reload();
    grid.Focus(grid._targets.at(0));
}

void YHXY_Controller::OnUpdate() {
    using Hub = input::MultiInputHelper;
    constexpr float kStep = 720, kFurthest = 16939;
    const int turn = Hub::GetKeyDown(Hub::DOWN_KEYS) - Hub::GetKeyDown(Hub::UP_KEYS);
    if (turn == 0) return;
    // The scroll range is the part of the text that overhangs its window, at most kFurthest, and 0
    // if the text fits. A text 3000 tall in a window of 1000 stops at 0, 720, 1440 and 2000.
    const float end = std::clamp(xieyi_text->size.y - xieyi_text->Parent()->size.y, 0.f, kFurthest);
    xieyi_text->position.y = std::clamp(xieyi_text->position.y + static_cast<float>(turn) * kStep, 0.f, end);
}

void YHXY_Controller::OnDisabled() {
    if (xieyi_text) xieyi_text->position = Vec2(0);
}

// The first of the shuffled children is the one shown. Without children the loop body does not
// run, so front() is not called on an empty vector.
void RandomLoading::OnEnabled() {
    const std::vector<Ref<Node>> children = Random::Shared().Shuffled(Self()->Children());
    for (const auto& child : children) child->SetActive(child == children.front());
}

}  // namespace RootScene
