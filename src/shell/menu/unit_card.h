#pragma once

#include <vector>

#include "engine/engine.h"
#include "shell/navigator/lesson_table.h"

namespace RootScene {

/// One unit on the course menu.
class UnitCard : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> portrait, num;
    engine::Ref<engine::Text> title, intro, quality;
    /// One picture for each unit, in course order.
    std::vector<engine::PicturePtr> numbers;
    /// The ground of the portrait takes these colours in turn.
    engine::Ref<engine::Image> tile;
    std::vector<engine::Color> tints;
    /// What lights up: the label with the first star, and the stars one by one.
    engine::Ref<engine::Node> quality_lit;
    std::vector<engine::Ref<engine::Node>> stars_lit;

    /// `index` counts from 0.
    void Fill(int index, const UnitInfo& unit);
    void ShowStars(int count);
};

}  // namespace RootScene
