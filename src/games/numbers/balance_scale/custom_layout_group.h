#pragma once

#include "engine/scene/node.h"

namespace OTT_CeLiangZhongLiang_1_0 {

/// Piles up to nine children of its node in centred rows, the longest at the bottom.
class CustomLayoutGroup : public engine::Component {
public:
    engine::Vec2 _cellSize{0}, _spacing{0};
    /// Centres the pile on the node. Otherwise its bottom row is there.
    bool _center = true;
    /// The cells of the things piled now, against `_cellSize`: smaller things pack closer. On an uncentred pile they
    /// stand where a full cell would.
    engine::Vec2 item_scale{1};

    void Arrange();
    /// How many of `count` children stand in each row, from the bottom.
    static std::vector<int> Rows(int count);

protected:
    void OnEnabled() override { Arrange(); }
};

}  // namespace OTT_CeLiangZhongLiang_1_0
