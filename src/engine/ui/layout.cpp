/*
 * Places a node's active children in lines and does so again when their input changes. Measure
 * takes a snapshot of the children, their sizes and the settings; Apply keeps it in applied_ and
 * lays the lines out from it, and ApplyAll compares a fresh one with it. Positions are not in the
 * snapshot, so moving a child does not trigger a new layout.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <span>

namespace engine {

COMPONENT(Layout, Component) {
    FIELD(kind);
    FIELD(gap);
    FIELD(columns);
    FIELD(align);
}

Layout::Input Layout::Measure() const {
    Input input{.area = Self()->LocalRect(), .lean = Lean(), .gap = gap};
    for (const auto& child : Self()->OwnedChildren()) {
        if (child->Active()) input.children.emplace_back(*child, child->LocalRect().Size());
    }
    const int per_line = kind == LayoutKind::Row ? static_cast<int>(input.children.size()) : columns;
    // At least 1, even for an empty row or columns of 0: Apply takes this many children per line
    // and would never finish if it took none.
    input.columns = kind == LayoutKind::Column ? 1 : std::max(per_line, 1);
    return input;
}

Vec2 Layout::Lean() const {
    const float along = align == LayoutAlign::Start ? 0.f : align == LayoutAlign::End ? 1.f : 0.5f;
    return {kind == LayoutKind::Column ? 0.5f : along, kind == LayoutKind::Row ? 0.5f : along};
}

Rect Layout::Bounds() const {
    const Vec2 corner = applied_.area.min + (applied_.area.Size() - extent_) * Vec2(Lean().x, 1 - Lean().y);
    return {corner, corner + extent_};
}

void Layout::Apply() {
    applied_ = Measure();

    // Every kind is lines of children: one line, one child to a line, or a grid's rows.
    struct Line {
        std::span<const std::pair<Ref<Node>, Vec2>> children;
        Vec2 size;
    };
    std::vector<Line> lines;
    // Starting at -gap cancels the gap that the first line adds: two lines of 100 with a gap of 20
    // make -20 + 120 + 120 = 220.
    extent_ = {0, -gap};
    for (std::span rest = applied_.children; !rest.empty(); rest = rest.subspan(lines.back().children.size())) {
        Line& line = lines.emplace_back(rest.first(std::min<size_t>(applied_.columns, rest.size())), Vec2(-gap, 0));
        for (const auto& [child, size] : line.children)
            line.size = {line.size.x + gap + size.x, std::max(line.size.y, size.y)};
        extent_ = {std::max(extent_.x, line.size.x), extent_.y + gap + line.size.y};
    }
    extent_ = glm::max(extent_, Vec2(0));

    const Rect& area = applied_.area;
    float top = Bounds().max.y;
    for (const Line& line : lines) {
        float left = area.min.x + (area.Size().x - line.size.x) * Lean().x;
        for (const auto& [child, size] : line.children) {
            // The y is the bottom edge of a child centred in its line; size times pivot leads from
            // the lower left corner to the pivot.
            child->SetLocalPosition(Vec2(left, top - (line.size.y + size.y) / 2) + size * child->pivot);
            left += size.x + gap;
        }
        top -= line.size.y + gap;
    }
}

void Layout::ApplyAll() {
    for (const auto& layout : All()) {
        if (layout->Measure() != layout->applied_) layout->Apply();
    }
}

}  // namespace engine
