// The road and the walk along it, on a grid whose row 0 is at the top.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <set>

#include "kit/templates/questions.h"

namespace OTT_XiaoTongHuiJia_1_0 {

inline constexpr int kColumns = 10, kRows = 5;

struct Cell {
    int x, y;

    Cell operator+(Cell step) const { return {x + step.x, y + step.y}; }
    auto operator<=>(const Cell&) const = default;
};

/// Each is a quarter turn to the right of the one before.
enum Facing { kLeft, kUp, kRight, kDown };
inline constexpr Cell DIRS[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

/// A step as the walker sees it, in quarter turns to its right.
enum Op { kTurnLeft = -1, kForward, kTurnRight, kBack };

/// From the start to the house.
using Road = std::vector<Cell>;

/// Empty when the open cells do not join the two.
inline Road ShortestRoad(const std::set<Cell>& open, Cell start, Cell home) {
    std::map<Cell, Cell> came_from = {{start, start}};
    for (std::queue<Cell> queue({start}); !queue.empty(); queue.pop()) {
        for (Facing way : {kUp, kDown, kLeft, kRight}) {
            const Cell next = queue.front() + DIRS[way];
            if (open.contains(next) && came_from.emplace(next, queue.front()).second) queue.push(next);
        }
    }
    if (!came_from.contains(home)) return {};
    Road road = {home};
    while (road.back() != start) road.push_back(came_from.at(road.back()));
    std::ranges::reverse(road);
    return road;
}

/// Opens cells at random until they join a start in the two bottom rows to a house in the top row. Being a shortest
/// way through them, the road winds but never touches itself.
inline Road GenerateMap(engine::Random& random) {
    const Cell start{random.Range(0, kColumns), random.Range(kRows - 2, kRows)}, home{random.Range(0, kColumns), 0};
    std::set<Cell> open = {start, home};
    Road road;
    for (int index : random.Shuffled(kit::Numbers(0, kColumns * kRows - 1))) {
        open.insert({index % kColumns, index / kColumns});
        road = ShortestRoad(open, start, home);
        if (!road.empty()) break;
    }
    return road;
}

/// The sides on which the road goes on from a cell, in the order of Facing.
inline std::vector<Facing> Openings(const Road& road, Cell cell) {
    std::vector<Facing> ways = {kLeft, kUp, kRight, kDown};
    std::erase_if(ways, [&](Facing way) { return !std::ranges::count(road, cell + DIRS[way]); });
    return ways;
}

/// Unturned, an end opens to the left, a straight runs from left to right, and a corner opens left and up.
struct Block {
    enum Piece { kEnd, kStraight, kCorner } piece;
    int right_turns;
};

inline Block BlockAt(const Road& road, Cell cell) {
    const std::vector<Facing> ways = Openings(road, cell);
    if (ways.size() == 1) return {Block::kEnd, ways[0]};
    if (ways[1] - ways[0] == 2) return {Block::kStraight, ways[0]};
    return {Block::kCorner, ways[1] - ways[0] == 1 ? ways[0] : kDown};
}

struct Walker {
    Cell cell;
    Facing facing;
};

inline Walker AtStart(const Road& road) { return {road.front(), Openings(road, road.front()).at(0)}; }

/// Nothing when the step leaves the road. A step back keeps the facing.
inline std::optional<Walker> Step(const Road& road, Walker walker, Op op) {
    const auto way = static_cast<Facing>((int{walker.facing} + op + 4) % 4);
    const Cell next = walker.cell + DIRS[way];
    if (!std::ranges::count(road, next)) return std::nullopt;
    return Walker{next, op == kBack ? walker.facing : way};
}

}  // namespace OTT_XiaoTongHuiJia_1_0
