#pragma once

#include "engine/engine.h"

namespace kit {

/// The overlay object "answer": it sums a finished game up with the part's answer picture and voice.
class GameAnswerPart : public engine::Component {
public:
    /// Holds the opening sound; the voice plays on this node's own source.
    engine::Ref<engine::AudioSource> open;
    /// The speaker; its "speek" is 1 while it talks.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> image;
    /// Shows the voice's words.
    engine::Ref<engine::Text> caption;

    /// Calls back three seconds after the voice, or at once for a part without a picture.
    void Do(engine::Callback<> cb) { Run(DoAnswer(std::move(cb))); }

protected:
    void OnDisabled() override;

private:
    engine::Task<> DoAnswer(engine::Callback<> cb);
};

}  // namespace kit
