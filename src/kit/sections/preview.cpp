// The last part of a unit: a look at the next one, and back to the course menu.
#include "engine/engine.h"
#include "kit/quiz/unit_content.h"
#include "shell/navigator/navigator.h"

namespace NextEpisode {

using namespace engine;

class XQYG_Controller : public Component {
public:
    Ref<Image> yugao_image;  // the preview
    Ref<Text> caption;
    Ref<Animator> teacher;
    Ref<AudioSource> _audio;
    ClipPtr _clip_yugao;  // the opening sound

private:
    void OnStart() override { Run(DelayAudio()); }

    Task<> DelayAudio() {
        const kit::UnitFiles unit = kit::CurrentUnit();
        const ClipPtr narration = kit::LoadVoice(unit.PreviewVoice());
        yugao_image->picture = kit::LoadPicture(unit.PreviewPicture());
        if (narration) caption->Set(narration->Words());

        co_await _audio->PlayToEnd(_clip_yugao);
        co_await NextFrame();
        teacher->SetInteger("speek", 1);
        co_await _audio->PlayToEnd(narration);
        teacher->SetInteger("speek", 0);
        co_await Seconds(2);
        Navigator::JumpToScene("RootScene", true);
    }
};

COMPONENT(XQYG_Controller, Component) {
    FIELD(yugao_image);
    FIELD(caption);
    FIELD(teacher);
    FIELD(_audio);
    FIELD(_clip_yugao);
}

}  // namespace NextEpisode
