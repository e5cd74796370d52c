// The facade's implementation for the TV.
//
//   OrvSet  "Reset"                                     empties the navigator
//           "Start"             Callback<>              runs when the intro dialog is confirmed
//           "PlayerModeSwitch"  PlayerModeSwitch        wires the play-together switch to it
//   OrvGet  "MultiInputHelper", "RowMajorNavi"          Ref of that type; the navigator is attached and off
//           "ProgressBar"                               Navigator::IMObject*, shown and at its first slot
//           "ButtonAskAgain", "ButtonQuitDoubleMode"    Ref<Button>
//           "PlayerQRCodePanel", "PlayerParentPanel"    Ref<QRCodePanel>, Ref<ParentPanel>
//   OrvDo   "speak"             ClipPtr                 the speaker steps in and says it; gives the Tween, playing
//           "help"                                      the part's help voice, then `cb`
//           "finish"                                    the answer panel, then the next part
#pragma once

#include "engine/engine.h"
#include "input/navigation/row_major_navi.h"
#include "input/phone/embedded_web_server.h"
#include "kit/facade/orv_global2.h"

namespace kit {

class OrvGlobal2_OTT : public engine::Component, public IOrvGlobal2 {
public:
    /// Wrong tries after which a game asks for "help".
    static constexpr int WRONG_COUNT = 4;

    struct PlayerModeSwitch {
        /// The game's own server.
        engine::Ref<input::EmbeddedWebServer> _ews;
        std::function<bool()> CanSwitch;
        /// The pairing panel has opened, or a phone has loaded the page again: offer it the choices.
        engine::Callback<> OnScan;
        /// The game goes on as it was: pairing was given up, or leaving was cancelled.
        engine::Callback<> OnCancel;
        engine::Callback<> OnSingle, OnDouble;
        engine::Callback<std::string> OnOp;
    };

    engine::Ref<input::RowMajorNavi> _rmn;
    /// Speaks from its parent's origin. Its animator has the integer "speek".
    engine::Ref<engine::Node> _speaker;
    engine::Ref<engine::AudioSource> _audio_source;

    std::any OrvSet(const std::string& key, const std::any& value) override;
    std::any OrvGet(const std::string& key) override;
    std::any OrvDo(const std::string& key, const std::any& arg, engine::Callback<> cb) override;

private:
    engine::Tween Speak(engine::ClipPtr clip);
};

}  // namespace kit
