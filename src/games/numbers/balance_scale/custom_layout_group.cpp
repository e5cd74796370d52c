/*
 * Rows splits a child count into row lengths, and Arrange walks them from the bottom up, giving
 * each child its anchors, size and place.
 */
#include "custom_layout_group.h"

#include "engine/engine.h"

namespace OTT_CeLiangZhongLiang_1_0 {

using namespace engine;

COMPONENT(CustomLayoutGroup, Component) {
    FIELD(_cellSize);
    FIELD(_spacing);
    FIELD(_center);
}

std::vector<int> CustomLayoutGroup::Rows(int count) {
    if (count < 4) return {count};
    if (count <= 6) return {(count + 1) / 2, count / 2};
    if (count <= 8) return {3, 3, count - 6};
    // The split stops at nine places, so Arrange leaves further children untouched.
    return {3, 3, 2, 1};
}

void CustomLayoutGroup::Arrange() {
    const std::vector<int> rows = Rows(Self()->ChildCount());
    const float middle_row = _center ? (rows.size() - 1) / 2.f : 0;
    const Vec2 cell = _cellSize * item_scale;
    // Keeps the lower edge of the bottom row fixed: cells 100 high scaled to 50 move down by 25,
    // so both sizes reach down to -50.
    const Vec2 ground = _center ? Vec2(0) : Vec2(0, (cell.y - _cellSize.y) / 2);
    for (int row = 0, placed = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < rows[row]; ++column) {
            const Ref<Node> child = Self()->Child(placed++);
            child->anchor_min = child->anchor_max = child->pivot = Vec2(0.5f);
            child->size = cell;
            child->SetLocalPosition(ground +
                                    (cell + _spacing) * Vec2(column - (rows[row] - 1) / 2.f, row - middle_row));
        }
    }
}

}  // namespace OTT_CeLiangZhongLiang_1_0
