/*
 * Loads the current part's answer picture and voice, then plays the panel as one coroutine:
 * opening sound, voice with the speaker animated, pause, callback. The picture decides whether the
 * panel is shown at all. Disabling the object resets what a run leaves behind, so the next run
 * starts empty.
 */
#include "kit/progress/game_answer_part.h"

#include "framework/tools/resources.h"
#include "services/await_extensions.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;

COMPONENT(GameAnswerPart, Component) {
    FIELD(open);
    FIELD(anim);
    FIELD(image);
    FIELD(caption);
    METHOD(Do);
}

Task<> GameAnswerPart::DoAnswer(Callback<> cb) {
    using OrvaneEngine::Tools::LoadResourceByPath;
    AudioSource& voice = Self()->Get<AudioSource>();
    // The picture is loaded first, so if loading the voice throws, the picture is kept and the
    // panel still opens. If the picture's load throws, the voice is not tried.
    try {
        if (const Navigator::GameParam* part = Navigator::GetCurrentGameParam()) {
            const std::string& unit = RootScene::Current().unitPrefix;
            image->picture = LoadResourceByPath<Picture>(unit + "/Textures/answerPic/" + part->answerPic + ".png");
            voice.clip = LoadResourceByPath<Clip>(unit + "/Audios/answerAudio/" + part->answerAudio + ".mp3");
        }
    } catch (const std::exception& e) {
        Log::Warning("the answer panel is incomplete: {}", e.what());
    }
    if (!image->picture) {
        for (const auto& child : Self()->Children()) child->Hide();
        co_return cb();
    }

    caption->Set(voice.clip ? voice.clip->Words() : "");
    co_await AwaitExtensions::WaitPlay(open);
    anim->SetInteger("speek", 1);
    co_await AwaitExtensions::WaitPlay(voice);
    anim->SetInteger("speek", 0);
    co_await Seconds(3);
    cb();
}

// Clearing the picture matters because DoAnswer tests it: a leftover one would be shown for a part
// that has none. The children are shown again since the path without a picture hides them.
void GameAnswerPart::OnDisabled() {
    image->picture = nullptr;
    Self()->Get<AudioSource>().clip = nullptr;
    for (const auto& child : Self()->Children()) child->Show();
}

}  // namespace kit
