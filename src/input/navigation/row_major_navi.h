// RowMajorNavi: moves the focus over rows of targets. Up and down go to the nearest cell of the next row, left and
// right walk in reading order, and every move wraps around.
#pragma once

#include <vector>

#include "input/navigation/cursor_navi.h"

namespace input {

/// Fill `_targets`, rebuild, attach it to a hub, then SetPos. Cells keep the places their targets had at the rebuild.
class RowMajorNavi : public CursorNaviBase {
public:
    /// An empty entry is skipped; in the manual layout it ends a row.
    std::vector<engine::Ref<engine::Node>> _targets;
    /// Whether Reload finds the rows from the targets' heights, or takes them from the list.
    bool _auto_navi = true;
    /// 0 lets Reload choose the number of rows.
    int _auto_navi_rows = 0;

    void Reload();
    void AutoNavi(int rows);
    /// Cuts the rows at the clearest break in the vertical gaps; differences of about `alpha` pixels are noise.
    void SuperAutoNavi(float alpha);
    void ManualNavi();

    // Each does nothing unless the navigator is active and has cells.

    /// Clamped into the grid.
    void SetPos(int row, int col) { MoveTo(row, col, false); }
    /// The cell nearest a screen point.
    void SetPos(engine::Vec2 pos);
    /// The target's own cell, or else the one nearest to it.
    void SetPos(engine::Ref<engine::Node> target);
    void SetPos() { SetPos(_cur_row, _cur_col); }

    /// Like SetPos, but while another navigator is on top it is kept for when this one is active again.
    void Focus(engine::Ref<engine::Node> target);
    /// The target of the current cell.
    engine::Ref<engine::Node> Focused() const;

    void SetActive(bool is_active) override;
    void Hover(engine::Ref<engine::Node> control) override;
    void ShowFocus() override { SetPos(); }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    struct Item {
        engine::Ref<engine::Node> target;
        engine::Vec2 pos;
    };
    /// The vertical gap `v` below cell `i` of the cells in order of height.
    struct Pair {
        size_t i;
        float v;
    };

    static Item ItemOf(engine::Ref<engine::Node> target);
    /// Cuts rows at the widest gaps; `count_cuts` says how many, given the gaps widest first.
    void BuildRows(const std::function<size_t(const std::vector<Pair>&)>& count_cuts);
    /// Of the cells that the arrows may reach; a negative cost wins whether or not the cell can be reached.
    void ChooseCheapest(const std::function<float(const Item&)>& cost);
    /// A cell by its row and column.
    struct Place {
        int row, col;
    };
    /// The grid as the arrows see it: without the cells that are out of reach, but with the current one.
    std::vector<std::vector<Place>> Reachable() const;
    void MoveTo(int row, int col, bool by_user);
    const Item* Current() const;

    /// Top row first; no row is empty.
    std::vector<std::vector<Item>> _items;
    int _cur_row = 0, _cur_col = 0;
};

}  // namespace input
