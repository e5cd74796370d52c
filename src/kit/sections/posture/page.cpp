// How to sit and hold a pencil: each thumbnail zooms into a popup and is explained.
#include "framework/widgets/aspect_keeper.h"
#include "kit/sections/practice_page.h"

namespace OTT_ZhengQueZuoZi_1_0 {

using namespace engine;

// A click is accepted only in Thumbs or Popup. Open goes Thumbs, Busy, Popup and Close goes back
// the same way, so neither can start while the other is still zooming.
class GameLogic : public kit::PracticePage {
public:
    /// Its children are the thumbnails.
    Ref<Node> _options;
    Ref<Node> _popup;
    Ref<Image> _popup_content;
    Ref<OTTUtils_1_0::AspectKeeper> _aspect_keeper;
    ClipPtr _ae_click;

    Task<> Open(int index) {
        if (!Leave(State::Thumbs)) co_return;
        // Kept for the way back: Close shrinks the popup onto this thumbnail, and ShowThumbs puts
        // the focus on it.
        _last_click = _options->Child(index);
        _popup_content->picture = _sprites.at(index);
        // Width over height: an 800 by 600 picture gives about 1.33.
        if (_aspect_keeper) _aspect_keeper->Fit(_sprites[index]->Size().x / _sprites[index]->Size().y);
        // The popup is placed on the thumbnail, shrunk and transparent before it is shown, so it
        // grows out of the thumbnail without flashing at its old place.
        _popup->SetWorldPosition(_last_click->WorldPosition());
        _popup->scale = Vec2(0);
        _popup->alpha = 0;
        _popup->Show();
        co_await Zoom(_popup_pos, 1);
        // Set only after the zoom; until then Close finds Busy and returns.
        _state = State::Popup;
        btn_Next->Self()->Hide();
        SetTargets({_popup->GetBelow<Button>().Self()});
        _audio_source->Play(_audios.at(index));
    }

    Task<> Close() {
        if (!Leave(State::Popup)) co_return;
        co_await Zoom(_last_click->WorldPosition(), 0);
        _popup->Hide();
        ShowThumbs();
    }

private:
    enum class State { Init, Thumbs, Busy, Popup };

    void Begin() override {
        // Open moves the popup, so its resting place has to be read before the first one.
        _popup_pos = _popup->WorldPosition();
        _last_click = _options->Child(0);
        ShowThumbs();
    }

    void ShowThumbs() {
        _state = State::Thumbs;
        btn_Next->Self()->Show();
        std::vector<Ref<Node>> targets = _options->Children();
        targets.push_back(btn_Next->Self());
        SetTargets(targets, _last_click);
    }

    /// Takes a choice if the page is in that state. The click cuts off any voice.
    bool Leave(State expected) {
        if (_state != expected) return false;
        _state = State::Busy;
        // An empty list raises the mask and stops the navigator for as long as the zoom runs.
        SetTargets({});
        _audio_source->Play(_ae_click);
        return true;
    }

    // One amount drives both size and opacity: 1 opens, 0 closes.
    Tween Zoom(Vec2 to, float amount) const {
        return Sequence()
            .Join(MoveTo(_popup, to, 0.5f))
            .Join(ScaleTo(_popup, amount, 0.5f))
            .Join(FadeTo(_popup, amount, 0.5f));
    }

    State _state = State::Init;
    Ref<Node> _last_click;
    Vec2 _popup_pos{0};
};

COMPONENT(GameLogic, kit::PracticePage) {
    FIELD(_options);
    FIELD(_popup);
    FIELD(_popup_content);
    OPTIONAL_FIELD(_aspect_keeper);
    FIELD(_ae_click);
    METHOD(Open);
    METHOD(Close);
}

}  // namespace OTT_ZhengQueZuoZi_1_0
