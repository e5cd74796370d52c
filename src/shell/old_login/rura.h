#pragma once

#include "engine/engine.h"

namespace RootScene {

/// The login scene's welcome page: four presses of any key light a letter piece by piece, then the course menu opens.
/// Its node carries a RowMajorNavi with one row, a cell for each step from 0 to 4.
class Rura : public engine::Component {
public:
    /// Their children are the letter's pieces, unlit and lit.
    engine::Ref<engine::Node> content_f, content_b;
    /// Entry n sounds at step n, from 1.
    std::vector<engine::Ref<engine::AudioSource>> dianliangs;
    /// The spoken prompt.
    engine::Ref<engine::AudioSource> _audio;

protected:
    void OnEnabled() override;
    void OnStart() override { _audio->Play(); }
    void OnUpdate() override;

private:
    void Step();
    void PointAtStep();

    int shou_index = 0;  // steps done
};

}  // namespace RootScene
