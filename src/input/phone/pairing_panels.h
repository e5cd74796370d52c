// The two panels that show the phone server's QR code. Each repeats a spoken prompt for as long as it shows.
#pragma once

#include "engine/engine.h"
#include "input/phone/embedded_web_server.h"

namespace input {

/// The address that the persistent "IP_Index" chooses, after moving that on by `step`; nothing without a network.
std::optional<std::string> ChosenAddress(EmbeddedWebServer& server, int step = 0);
/// What shows in place of an address then.
inline constexpr char kNoNetwork[] = "未检测到网络";

class PairingPanel : public engine::Component {
public:
    engine::Ref<EmbeddedWebServer> _ews;
    engine::Ref<engine::Image> _imageQRCode;
    engine::Ref<engine::AudioSource> _audio;
    float jishi_time = 10;  // seconds of quiet between prompts

protected:
    /// Shows the code of the chosen address, and gives that address.
    std::optional<std::string> ShowCode(int step);
    engine::Task<> Prompt(engine::ClipPtr once, engine::ClipPtr repeated);
};

/// The panel to scan.
class QRCodePanel : public PairingPanel {
public:
    engine::Ref<engine::Text> _textIP;
    engine::Ref<engine::Button> _buttonSwitchIP;
    /// For the navigator of whoever shows the panel.
    engine::Ref<engine::Node> _cursorPosition;
    engine::ClipPtr _clip_yiqiwan;  // "let's play together"
    engine::ClipPtr _clip_saoma;    // "scan the code"

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void ShowAddress(int step);
};

/// Shown while the parent chooses on the phone.
class ParentPanel : public PairingPanel {
public:
    engine::ClipPtr _clip_jiazhangchuti;  // "parent, set a question"

protected:
    void OnEnabled() override;
};

}  // namespace input
