#include "input/navigation/row_major_navi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace input {

using namespace engine;

COMPONENT(RowMajorNavi, CursorNaviBase) {
    OPTIONAL_FIELD(_targets);
    FIELD(_auto_navi);
    FIELD(_auto_navi_rows);
}

namespace {
constexpr float kDefaultNoise = 10;
}

RowMajorNavi::Item RowMajorNavi::ItemOf(Ref<Node> target) { return {target, ScreenPosition(*AimOf(target))}; }

void RowMajorNavi::Reload() { _auto_navi ? AutoNavi(0) : ManualNavi(); }

void RowMajorNavi::AutoNavi(int rows) {
    if (rows <= 0) rows = _auto_navi_rows;
    if (rows <= 0) return SuperAutoNavi(kDefaultNoise);
    BuildRows([rows](const std::vector<Pair>& gaps) { return std::min<size_t>(rows - 1, gaps.size()); });
}

void RowMajorNavi::SuperAutoNavi(float alpha) {
    BuildRows([alpha](const std::vector<Pair>& gaps) {
        size_t cuts = 0;
        float best = 1;
        for (size_t k = 0; k < gaps.size(); ++k) {
            const float next = k + 1 < gaps.size() ? gaps[k + 1].v : 0;
            const float ratio = (next + alpha) / std::max(gaps[k].v, 1e-9f);
            if (ratio > best) continue;
            best = ratio;
            cuts = k + 1;
        }
        return cuts;
    });
}

void RowMajorNavi::BuildRows(const std::function<size_t(const std::vector<Pair>&)>& count_cuts) {
    // Targets made in this frame have not been given their places yet.
    Layout::ApplyAll();
    std::vector<Item> cells;
    for (const auto& target : _targets) {
        if (target) cells.push_back(ItemOf(target));
    }
    std::ranges::stable_sort(cells, std::greater(), [](const Item& cell) { return cell.pos.y; });

    std::vector<Pair> cuts;
    for (size_t i = 0; i + 1 < cells.size(); ++i) cuts.push_back({i, cells[i].pos.y - cells[i + 1].pos.y});
    std::ranges::stable_sort(cuts, std::greater(), &Pair::v);
    cuts.resize(count_cuts(cuts));

    _items.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == 0 || std::ranges::count(cuts, i - 1, &Pair::i)) _items.emplace_back();
        _items.back().push_back(cells[i]);
    }
    for (auto& row : _items) std::ranges::stable_sort(row, {}, [](const Item& cell) { return cell.pos.x; });
}

void RowMajorNavi::ManualNavi() {
    Layout::ApplyAll();
    _items.assign(1, {});
    for (const auto& target : _targets) {
        target ? _items.back().push_back(ItemOf(target)) : _items.push_back({});
    }
    std::erase_if(_items, [](const auto& row) { return row.empty(); });
}

void RowMajorNavi::ChooseCheapest(const std::function<float(const Item&)>& cost) {
    if (_items.empty()) return;
    constexpr float kOutOfReach = std::numeric_limits<float>::infinity();
    const auto reach_cost = [&](const Item& cell) {
        const float own = cost(cell);
        return own < 0 || (cell.target && Available(cell.target)) ? own : kOutOfReach;
    };
    auto cheapest_in = [&](int row) {
        return ArgMin(_items[row].size(), [&](int col) { return reach_cost(_items[row][col]); });
    };
    const int row = ArgMin(_items.size(), [&](int r) { return reach_cost(_items[r][cheapest_in(r)]); });
    // With every cell out of reach the focus stays.
    if (reach_cost(_items[row][cheapest_in(row)]) == kOutOfReach) return SetPos();
    _cur_row = row;
    _cur_col = cheapest_in(row);
    SetPos();
}

void RowMajorNavi::SetPos(Vec2 pos) {
    if (_is_active) ChooseCheapest([pos](const Item& cell) { return glm::distance(cell.pos, pos); });
}

void RowMajorNavi::SetPos(Ref<Node> target) {
    if (_is_active) Focus(target);
}

void RowMajorNavi::Focus(Ref<Node> target) {
    // A wide button's middle can be nearer to its neighbour's corner than to its own.
    const Vec2 pos = ScreenPosition(*target);
    ChooseCheapest([&](const Item& cell) { return cell.target == target ? -1 : glm::distance(cell.pos, pos); });
}

Ref<Node> RowMajorNavi::Focused() const { return Current() ? Current()->target : nullptr; }

const RowMajorNavi::Item* RowMajorNavi::Current() const {
    const bool exists = _cur_row < std::ssize(_items) && _cur_col < std::ssize(_items[_cur_row]);
    return exists ? &_items[_cur_row][_cur_col] : nullptr;
}

void RowMajorNavi::MoveTo(int row, int col, bool by_user) {
    if (!_is_active || _items.empty()) return;
    _cur_row = std::clamp(row, 0, static_cast<int>(_items.size()) - 1);
    _cur_col = std::clamp(col, 0, static_cast<int>(_items[_cur_row].size()) - 1);
    MovePointer(Current()->pos, by_user);
}

void RowMajorNavi::SetActive(bool is_active) {
    CursorNaviBase::SetActive(is_active);
    SetPos();
}

void RowMajorNavi::OnEnabled() {
    if (_items.empty()) Reload();
    SetPos();
    ShowCursor();
}

void RowMajorNavi::Hover(Ref<Node> control) {
    for (int row = 0; row < std::ssize(_items); ++row) {
        for (int col = 0; col < std::ssize(_items[row]); ++col) {
            const Ref<Node>& target = _items[row][col].target;
            if (target && Holds(target, control) && Available(target)) _cur_row = row, _cur_col = col;
        }
    }
}

std::vector<std::vector<RowMajorNavi::Place>> RowMajorNavi::Reachable() const {
    std::vector<std::vector<Place>> grid;
    for (int row = 0; row < std::ssize(_items); ++row) {
        std::vector<Place> places;
        for (int col = 0; col < std::ssize(_items[row]); ++col) {
            const Ref<Node>& target = _items[row][col].target;
            const bool current = row == _cur_row && col == _cur_col;
            if (current || (target && Available(target))) places.push_back({row, col});
        }
        if (!places.empty()) grid.push_back(std::move(places));
    }
    return grid;
}

void RowMajorNavi::OnUpdate() {
    const auto direction = PressedDirection();
    if (!direction || _items.empty()) return;
    // A disabled control is out of the grid while it is disabled, as if the rows had been built without it.
    const auto grid = Reachable();
    int cur_row = 0, cur_col = 0;
    bool found = false;
    for (int row = 0; row < std::ssize(grid) && !found; ++row) {
        for (int col = 0; col < std::ssize(grid[row]) && !found; ++col) {
            found = grid[row][col].row == _cur_row && grid[row][col].col == _cur_col;
            if (found) cur_row = row, cur_col = col;
        }
    }
    // A stale current cell keeps its column and still changes the row.
    if (!found) cur_row = _cur_row, cur_col = _cur_col;

    const int rows = static_cast<int>(grid.size());
    const int above = (cur_row + rows - 1) % rows, below = (cur_row + 1) % rows;
    const Item* from = found ? Current() : nullptr;
    const auto at = [&](int row, int col) {
        row = std::clamp(row, 0, rows - 1);
        const Place place = grid[row][std::clamp(col, 0, static_cast<int>(grid[row].size()) - 1)];
        MoveTo(place.row, place.col, true);
    };
    auto nearest_in = [&](int row) {
        if (!from) return cur_col;
        return ArgMin(grid[row].size(), [&](int col) {
            const Place place = grid[row][col];
            return std::abs(_items[place.row][place.col].pos.x - from->pos.x);
        });
    };

    switch (*direction) {
        case Direction::Up: return at(above, nearest_in(above));
        case Direction::Down: return at(below, nearest_in(below));
        case Direction::Previous:
            if (cur_col == 0) return at(above, static_cast<int>(grid[above].size()) - 1);
            return at(cur_row, cur_col - 1);
        case Direction::Next:
            if (found && cur_col == std::ssize(grid[cur_row]) - 1) return at(below, 0);
            return at(cur_row, cur_col + 1);
    }
}

}  // namespace input
