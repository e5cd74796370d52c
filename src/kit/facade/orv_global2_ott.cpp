/*
 * Turns the facade's string keys into navigator calls and into operations on the row navigator and
 * the speaker. OrvSet and OrvGet work at once, while OrvDo starts actions that may finish later.
 * Arguments and results travel as std::any, so both sides must agree on the exact type for each
 * key. An unknown key yields an empty result, and in OrvDo it also runs the callback.
 */
#include "kit/facade/orv_global2_ott.h"

#include "framework/tools/tweens.h"
#include "input/navigation/multi_input_helper.h"
#include "shell/navigator/navigator.h"
#include "shell/together/play_mode.h"

namespace kit {

using namespace engine;
using RootScene::PlayMode;

COMPONENT(OrvGlobal2_OTT, Component) {
    FIELD(_rmn);
    OPTIONAL_FIELD(_speaker);
    FIELD(_audio_source);
}

namespace {

template <class T>
Ref<T> PartOfPlayMode(const std::string& name) {
    // Registers and clears the overlay only when it is not active, so fetching one of its parts
    // does not reset a mode already in progress.
    if (!Navigator::Get("playmode")->Active()) Navigator::Register("playmode").Do("ClearMode");
    return Navigator::Get<T>(name);
}

// The stage before an event decides what it means. A page loaded during Pairing completes the
// pairing and calls OnDouble, while one loaded at another stage calls OnScan. In the same way,
// leaving during Pairing is a cancellation, and leaving later returns the game to single mode. The
// lambdas capture `pms` by value because they run after this call has returned.
void Wire(const OrvGlobal2_OTT::PlayerModeSwitch& pms) {
    using Stage = PlayMode::Stage;
    PartOfPlayMode<PlayMode>("playmode")
        ->Wire({
            .driver = PlayMode::Driver::Facade,
            .server = pms._ews,
            .can_switch = pms.CanSwitch,
            .entered = pms.OnScan,
            .leave_cancelled = pms.OnCancel,
            .page_loaded = {pms._ews,
                            [pms](Stage before) { before == Stage::Pairing ? pms.OnDouble() : pms.OnScan(); }},
            .left = {pms._ews, [pms](Stage before) { before == Stage::Pairing ? pms.OnCancel() : pms.OnSingle(); }},
            .messaged = pms.OnOp,
        });
}

}  // namespace

std::any OrvGlobal2_OTT::OrvSet(const std::string& key, const std::any& value) {
    if (key == "Reset") {
        _rmn->_targets.clear();
        _rmn->ManualNavi();
    } else if (key == "Start") {
        // The any_cast needs a Callback<> exactly. A bare lambda inside `value` throws
        // std::bad_any_cast.
        Navigator::Set("dialog_ok", std::any_cast<Callback<>>(value));
    } else if (key == "PlayerModeSwitch") {
        Wire(std::any_cast<PlayerModeSwitch>(value));
    }
    return {};
}

std::any OrvGlobal2_OTT::OrvGet(const std::string& key) {
    if (key == "MultiInputHelper") return Navigator::Get<input::MultiInputHelper>("MultiInputHelper");
    if (key == "RowMajorNavi") {
        // Attaching comes first, then the navigator is switched off and its cursor hidden, so the
        // caller must enable it before the remote can move anything.
        Navigator::Do("AttachCursorNavi", _rmn, nullptr);
        _rmn->SetEnabled(false);
        _rmn->HideCursor(0);
        return _rmn;
    }
    if (key == "ProgressBar") return &Navigator::Register("progressbar").Do("DoShowStar", {0});
    if (key == "ButtonAskAgain") {
        // The overlay is registered before its button is looked up by name.
        Navigator::Register("replay");
        return Navigator::Get<Button>("replay_replay");
    }
    if (key == "ButtonQuitDoubleMode") return PartOfPlayMode<Button>("playmode_single");
    if (key == "PlayerQRCodePanel") return PartOfPlayMode<input::QRCodePanel>("playmode_QRCodePanel");
    if (key == "PlayerParentPanel") return PartOfPlayMode<input::ParentPanel>("playmode_parentPanel");
    return {};
}

std::any OrvGlobal2_OTT::OrvDo(const std::string& key, const std::any& arg, Callback<> cb) {
    // This path does not run `cb`; a caller that wants to know when the speech is over waits on
    // the returned Tween.
    if (key == "speak") return Speak(std::any_cast<ClipPtr>(arg));
    if (key == "help") {
        Navigator::Do("error", cb);
    } else if (key == "finish") {
        // `cb` is not used here either: what follows the answer panel is Navigator::Next.
        Navigator::Do("answer", {this, Navigator::Next});
    } else {
        // An unknown key completes at once, so a caller waiting for `cb` is not left hanging.
        cb();
    }
    return {};
}

Tween OrvGlobal2_OTT::Speak(ClipPtr clip) {
    if (!clip) throw Error("\"speak\" needs a clip");
    // The LocalPosition in the last step is read while the sequence is being built, before
    // anything moves, so the speaker returns to where it stood when Speak was called. Reading it
    // during playback would give the parent's origin instead.
    const Tween speech = Sequence()
                             .Append(MoveLocalTo(_speaker, Vec2(0), 0.3f))
                             .Call([this] { _speaker->GetBelow<Animator>().SetInteger("speek", 1); })
                             .Append(OrvaneEngine::Tools::DOPlayAudio(_audio_source, clip, 1))
                             .Call([this] { _speaker->GetBelow<Animator>().SetInteger("speek", 0); })
                             .Append(MoveLocalTo(_speaker, _speaker->LocalPosition(), 0.3f));
    Play(speech);
    return speech;
}

}  // namespace kit
