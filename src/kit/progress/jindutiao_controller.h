#pragma once

#include "engine/scene/node.h"

namespace kit {

/// The five-slot star bar (jindutiao: progress bar): the overlay object "progressbar", or a scene's own.
class JinDuTiao_Controller : public engine::Component {
public:
    static constexpr int kSlots = 5;

    /// Its children are the slots; in each, child 0 is the lit star and child 1 marks the current question.
    engine::Ref<engine::Node> jindu_dian;
    int index = 0;

    /// Lights the stars before `_index` and marks that one.
    void DoShowStar(int _index);
    void DoAddStar() { DoShowStar(index + 1); }
    void DoClearAll() { DoShowStar(-1); }

    int Lit() const { return glm::clamp(index, 0, kSlots); }
};

}  // namespace kit
