// The extension page: the unit's idea in everyday pictures, then a code that opens something to try at home on a phone.
#include "engine/engine.h"
#include "framework/tools/resources.h"
#include "input/phone/pairing_panels.h"
#include "kit/quiz/unit_content.h"
#include "kit/templates/options.h"
#include "shell/navigator/navigator.h"

namespace ExpandingPart {

using namespace engine;
using namespace kit;

// OnStart fills the frames and the QR code first, then starts Narrate, which speaks through the
// page and leaves it by itself.
class TZYY_Controller : public Component {
public:
    Ref<AudioSource> _audio_source;
    ClipPtr _clip_tuozhan, _clip_zhinan;  // the opening, and the guide to the phone
    Ref<Node> kuang_group;                // a frame for each picture
    Ref<Image> large_picture;             // the one being spoken of
    Ref<Text> caption;
    Ref<Animator> teacher;
    Ref<Animator> _erweima_anim;  // draws the eye to the QR code
    Ref<input::EmbeddedWebServer> _ews;
    Ref<Image> _image_qrcode;
    Ref<Text> no_network;

private:
    void OnStart() override {
        const UnitFiles unit = CurrentUnit();
        ReadInit(unit);
        ShowCode();
        // The handler keeps its own copy of the unit, because the local one is gone by the time a
        // call comes. A call without an op gets the unit's number pushed again.
        _ews->_simple_handler.Add(this, [this, unit](const std::optional<std::string>& op) {
            if (!op) _ews->PushAgain(std::to_string(unit.number));
        });
        Run(Narrate());
    }

    void ReadInit(const UnitFiles& unit) {
        for (int i = 0; i < kMostExtensionPictures; ++i) {
            // The first missing picture ends the list: with pictures 1, 2 and 4 present, only two
            // are used.
            if (!OrvaneEngine::Tools::HasResource<Picture>(unit.ExtensionPicture(i))) break;
            PictureOf(kuang_group->Child(i)).picture = LoadPicture(unit.ExtensionPicture(i));
            // A missing voice is still added as null, so that entry i stays the voice of frame i
            // and the size equals the number of pictures.
            _clip_list.push_back(LoadVoice(unit.ExtensionVoice(i)));
        }
        ShowFirst(kuang_group, static_cast<int>(_clip_list.size()));
        large_picture->picture = PictureOf(kuang_group->Child(0)).picture;
    }

    void ShowCode() {
        if (const auto address = input::ChosenAddress(*_ews)) {
            _image_qrcode->picture = _ews->GetQRCode(*address);
        } else {
            no_network->Set(input::kNoNetwork);
        }
    }

    // Null matches no frame and so turns every ring off.
    void Highlight(Ref<Node> chosen) {
        for (const auto& frame : kuang_group->Children()) frame->Child("ring")->SetActive(frame == chosen);
    }

    // The clip is taken by value, so the coroutine holds it while it waits. A null clip clears the
    // caption, so the words of the line before don't linger.
    Task<> Say(ClipPtr line) {
        caption->Set(line ? line->Words() : "");
        teacher->SetInteger("speek", 1);
        co_await _audio_source->PlayToEnd(line);
        teacher->SetInteger("speek", 0);
    }

    Task<> Narrate() {
        co_await Seconds(0.2);
        co_await Say(_clip_tuozhan);
        for (int i = 0; i < std::ssize(_clip_list); ++i) {
            Highlight(nullptr);
            // All rings stay off for one frame, so the next ring is switched on from an inactive
            // state.
            co_await NextFrame();
            Highlight(kuang_group->Child(i));
            large_picture->picture = PictureOf(kuang_group->Child(i)).picture;
            co_await Say(_clip_list[i]);
        }
        Highlight(nullptr);
        // The QR code starts to move only now, together with the guide that speaks of the phone.
        _erweima_anim->SetEnabled(true);
        co_await Say(_clip_zhinan);
        // Time to scan the code after the guide ends; then the page moves on without a click.
        co_await Seconds(5);
        Navigator::Next();
    }

    std::vector<ClipPtr> _clip_list;
};

COMPONENT(TZYY_Controller, Component) {
    FIELD(_audio_source);
    FIELD(_clip_tuozhan);
    FIELD(_clip_zhinan);
    FIELD(kuang_group);
    FIELD(large_picture);
    FIELD(caption);
    FIELD(teacher);
    FIELD(_erweima_anim);
    FIELD(_ews);
    FIELD(_image_qrcode);
    FIELD(no_network);
}

}  // namespace ExpandingPart
