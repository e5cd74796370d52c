#pragma once

#include "engine/scene/listed.h"
#include "engine/scene/reflection.h"

namespace engine {

enum class LayoutKind { Row, Column, Grid };
ENUM(LayoutKind, "row", "column", "grid")
enum class LayoutAlign { Center, Start, End };
ENUM(LayoutAlign, "center", "start", "end")

/// Places the active children of its node side by side, by their sizes. Their scales do not count, so a child may pop
/// in without pushing the others. It acts only when the children, their sizes or its own settings have changed:
/// in between, a child may be moved freely.
class Layout : public Listed<Layout> {
public:
    LayoutKind kind = LayoutKind::Row;
    float gap = 0;
    /// Of a grid, which fills from the top left.
    int columns = 3;
    /// Where the children stand in the node's rectangle; start is the left of a row and the top of a column.
    LayoutAlign align = LayoutAlign::Center;

    /// Places the children at once, for code that needs their positions in this frame.
    void Apply();
    /// The size that the children take up together.
    Vec2 Extent() const { return extent_; }
    /// Where they stand together, in the node's own space.
    Rect Bounds() const;

    /// Applies every layout whose input has changed.
    static void ApplyAll();

protected:
    void OnCreated() override { Apply(); }

private:
    struct Input {
        std::vector<std::pair<Ref<Node>, Vec2>> children;
        Rect area;
        Vec2 lean{0};
        float gap = 0;
        int columns = 0;

        bool operator==(const Input&) const = default;
    };

    Input Measure() const;
    /// The share of the spare room that lies to the left of the children, and above them.
    Vec2 Lean() const;

    Input applied_;
    Vec2 extent_{0};
};

}  // namespace engine
