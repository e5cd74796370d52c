// How to write the digits: the child traces the model on a phone, and the strokes show on the TV.
#include <algorithm>
#include <ranges>

#include "engine/net/url.h"
#include "engine/ui/polyline.h"
#include "framework/widgets/radio_buttons.h"
#include "input/phone/pairing_panels.h"
#include "kit/facade/orv_global2.h"
#include "kit/sections/practice_page.h"
#include "kit/templates/options.h"

namespace OTT_XieYiXie_1_0 {

using namespace engine;
using kit::LabelOf, kit::OrvGlobal2;

/// As many as the phone's page keeps of a drawing.
constexpr size_t kMostPoints = 2000;

/// What the page tells the phone: what to write now, and the sheet that the phone's strokes must name.
struct Sheet {
    std::string writing;
    int sheet = 0;
    JSON_MEMBERS(writing, sheet)
};

class GameLogic : public kit::PracticePage {
public:
    Ref<OTTUtils_1_0::RadioButtons> _labels;
    Ref<Image> _image;
    /// The writing area; a click on it opens the pairing panel.
    Ref<Button> _write;
    /// The strokes are its children. In its space the paper reaches from -1 to 1.
    Ref<Node> _lines;
    Template stroke;
    Ref<input::EmbeddedWebServer> _ews;
    /// The pairing panel's steps while this page shows it: here the phone is a slate.
    std::string pairing_steps;

private:
    void OnStart() override {
        PracticePage::OnStart();
        _player_qrcode_panel = OrvGlobal2::OrvGet<Ref<input::QRCodePanel>>("PlayerQRCodePanel");
        _button_quit_double_mode = OrvGlobal2::OrvGet<Ref<Button>>("ButtonQuitDoubleMode");
        _player_qrcode_panel->_ews = _ews;
        _image->picture = _sprites.at(0);
    }

    void Begin() override {
        _labels->_radioEventHandler.Add(this, [this](int index) { Run(Choose(index)); });
        _write->on_click.Add(this, [this] { ShowPairing(true); });
        _button_quit_double_mode->on_click.Add(this, [this] { ShowPairing(false); });
        _ews->_complex_handler.Add(this, [this](const HttpExchange* request) {
            if (request) return Draw(*request);
            _ews->PushAgain(json::JsonMapper::ToJson(sheet_));
            if (_player_qrcode_panel->Self()->Active()) ShowPairing(false);
        });
        _labels->SetValue(0);
        NewSheet(0);
        OfferLabels(_write->Self());
        _audio_source->Play(_audios.at(0));
    }

    void OfferLabels(Ref<Node> focus) {
        std::vector<Ref<Node>> targets = {_write->Self(), btn_Next->Self()};
        for (const auto& label : _labels->_buttons) targets.push_back(label->Self());
        SetTargets(targets, focus);
    }

    Task<> Choose(int index) {
        _labels->SetValue(index);
        SetTargets({});
        co_await Resize(0, Ease::InBack);
        _image->picture = _sprites.at(index);
        NewSheet(index);
        co_await Resize(1, Ease::OutBack);
        OfferLabels(_labels->_buttons[(index + 1) % _labels->_buttons.size()]->Self());
        _audio_source->Play(_audios.at(index));
    }

    Tween Resize(float scale, Ease ease) const { return ScaleTo(_write->Self(), scale, 0.4f).With(ease); }

    /// Clean paper. Strokes that a phone drew before it heard of this sheet are not drawn on it.
    void NewSheet(int label) {
        static int sheets = 0;  // for the process, so that a page left open from an earlier visit matches none
        sheet_ = {LabelOf(_labels->_buttons.at(label)->Self()).text, ++sheets};
        undrawn_.reset();
        _lines->DestroyChildrenNow();
        TellPhone();
    }

    void TellPhone() { _ews->pushEvent(json::JsonMapper::ToJson(sheet_)); }

    void ShowPairing(bool shown) {
        const Ref<Node> leave = _button_quit_double_mode->Self();
        ShowOwnSteps(shown);
        _player_qrcode_panel->Self()->SetActive(shown);
        leave->SetActive(shown);
        shown ? SetTargets({_player_qrcode_panel->_cursorPosition, leave}, leave) : OfferLabels(_write->Self());
    }

    /// The panel belongs to the overlay, which other games share.
    void ShowOwnSteps(bool own) {
        Text& steps = LabelOf(_player_qrcode_panel->Self()->Child("steps"));
        if (own && !shared_steps_) shared_steps_ = std::exchange(steps.text, pairing_steps);
        if (!own && shared_steps_) steps.text = *std::exchange(shared_steps_, std::nullopt);
    }

    void OnDestroyed() override {
        if (_player_qrcode_panel) ShowOwnSteps(false);
    }

    /// A push that names another sheet leaves the drawing as it was. One that names none comes from a page that knows
    /// no sheets, and is drawn. Of the drawings that come in one frame only the newest is drawn, at its end.
    void Draw(const HttpExchange& request) {
        const std::vector<std::string> named = QueryValues(request.Target(), "sheet");
        if (!named.empty() && named.front() != std::to_string(sheet_.sheet)) return;
        undrawn_ = request.Body();
    }

    void OnLateUpdate() override {
        if (const std::optional<std::string> body = std::exchange(undrawn_, std::nullopt)) Redraw(*body);
    }

    /// A body that is not a set of strokes leaves the drawing as it was. A stroke of fewer than two points draws
    /// nothing, and beyond the points that the phone's page keeps the oldest are left out, so that a drawing costs a
    /// node for each of a bounded number of strokes, whatever a phone sends.
    void Redraw(const std::string& body) {
        using Strokes = std::vector<std::vector<std::vector<float>>>;
        const std::optional<Strokes> strokes = json::JsonMapper::TryToObject<Strokes>(body);
        if (!strokes) return;
        for (const auto& points : *strokes) {
            if (std::ranges::any_of(points, [](const auto& point) { return point.size() < 2; })) return;
        }
        std::vector<std::vector<Vec2>> lines;
        size_t room = kMostPoints;
        for (const auto& points : *strokes | std::views::reverse) {
            if (points.size() < 2) continue;
            if (room < 2) break;
            const size_t kept = std::min(points.size(), room);
            room -= kept;
            lines.emplace_back();
            for (const auto& point : points | std::views::drop(points.size() - kept)) {
                lines.back().push_back(glm::clamp(Vec2(point[0], point[1]), -1.f, 1.f));
            }
        }
        _lines->DestroyChildrenNow();
        for (auto& line : lines | std::views::reverse)
            stroke.Instantiate(_lines)->Get<Polyline>().points = std::move(line);
    }

    Ref<input::QRCodePanel> _player_qrcode_panel;
    Ref<Button> _button_quit_double_mode;
    Sheet sheet_;
    /// The newest drawing for this sheet since the end of the last frame.
    std::optional<std::string> undrawn_;
    std::optional<std::string> shared_steps_;
};

COMPONENT(GameLogic, kit::PracticePage) {
    FIELD(_labels);
    FIELD(_image);
    FIELD(_write);
    FIELD(_lines);
    FIELD(stroke);
    FIELD(_ews);
    FIELD(pairing_steps);
}

}  // namespace OTT_XieYiXie_1_0
