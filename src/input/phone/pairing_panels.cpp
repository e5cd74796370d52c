#include "input/phone/pairing_panels.h"

#include "engine/storage/prefs.h"

namespace input {

using namespace engine;

COMPONENT(PairingPanel, Component) {
    FIELD(_ews);
    FIELD(_imageQRCode);
    FIELD(_audio);
}
COMPONENT(QRCodePanel, PairingPanel) {
    FIELD(_textIP);
    FIELD(_buttonSwitchIP);
    FIELD(_cursorPosition);
    FIELD(_clip_yiqiwan);
    FIELD(_clip_saoma);
}
COMPONENT(ParentPanel, PairingPanel) { FIELD(_clip_jiazhangchuti); }

std::optional<std::string> ChosenAddress(EmbeddedWebServer& server, int step) {
    const std::vector<std::string>& addresses = server.GetIPs();
    const int count = static_cast<int>(addresses.size());
    if (count == 0) return std::nullopt;
    // The list may be shorter than when the index was stored.
    const int index = (Prefs::GetInt("IP_Index") % count + count + step) % count;
    Prefs::SetInt("IP_Index", index);
    return addresses[index];
}

std::optional<std::string> PairingPanel::ShowCode(int step) {
    auto address = ChosenAddress(*_ews, step);
    _imageQRCode->Self()->SetActive(address.has_value());
    if (address) _imageQRCode->picture = _ews->GetQRCode(*address);
    return address;
}

Task<> PairingPanel::Prompt(ClipPtr once, ClipPtr repeated) {
    co_await NextFrame();
    if (once) co_await _audio->PlayToEnd(once);
    for (;;) {
        co_await _audio->PlayToEnd(repeated);
        co_await Seconds(jishi_time);
    }
}

void QRCodePanel::OnCreated() {
    _buttonSwitchIP->on_click.Add(this, [this] { ShowAddress(1); });
}

void QRCodePanel::OnEnabled() {
    ShowAddress(0);
    Run(Prompt(_clip_yiqiwan, _clip_saoma));
}

void QRCodePanel::ShowAddress(int step) { _textIP->Set(ShowCode(step).value_or(kNoNetwork)); }

void ParentPanel::OnEnabled() {
    ShowCode(0);
    Run(Prompt(nullptr, _clip_jiazhangchuti));
}

}  // namespace input
