#pragma once

#include "engine/engine.h"
#include "input/navigation/row_major_navi.h"

namespace kit {

/// A page without questions or stars, reached like a game and left by its Next button. It uses the facade.
class PracticePage : public engine::Component {
public:
    engine::Ref<engine::Button> btn_Next;
    engine::Ref<engine::AudioSource> _audio_source;
    /// For each thing that can be chosen, its large picture and its voice.
    std::vector<engine::PicturePtr> _sprites;
    std::vector<engine::ClipPtr> _audios;

protected:
    /// A second after the intro dialog has been confirmed.
    virtual void Begin() = 0;
    /// The navigator is on exactly when it has targets. Without `focus` the cursor keeps its cell.
    void SetTargets(std::vector<engine::Ref<engine::Node>> targets, engine::Ref<engine::Node> focus = nullptr);

    void OnStart() override;

private:
    engine::Ref<input::RowMajorNavi> _rmn;
};

}  // namespace kit
