/*
 * Creates the overlay menu before the first scene and adapts it to each scene change. The
 * navigator calls OnSceneChangeBegan, which strips the overlay of what the old scene left, then
 * reports progress, then calls OnSceneChangeEnded or OnSceneChangeFailed. After a successful
 * change a game gets its intro dialog and other scenes get the input at once. Delayed steps share
 * `disposable`, so a new change can cancel the pending one. The overlay's own navigator `rmn` sits
 * on the hub `mih` while the overlay holds the focus.
 */
#include "shell/overlay/menu_manager.h"

#include "engine/assets/bundle.h"
#include "engine/engine.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "framework/app_config.h"
#include "framework/tools/resources.h"
#include "services/communication_app_to_android.h"
#include "services/voice/sound_queue.h"
#include "shell/navigator/assets.h"
#include "shell/overlay/pause_panel.h"

namespace RootScene {

using namespace engine;
using Navigator::GameParam;

COMPONENT(MenuManager, Component) {
    FIELD(dialog);
    FIELD(answer);
    FIELD(error);
    FIELD(quitre);
    FIELD(loading);
    FIELD(progressbar);
    FIELD(replay);
    FIELD(playmode);
    FIELD(backbtn);
    FIELD(faildownload);
    FIELD(setting);
    FIELD(rmn);
    FIELD(mih);
    FIELD(eventSystem);
    METHOD(RunBack);
}

namespace {

constexpr float kReplayAlone = 813.34f, kReplayBesidePlayMode = 391.2f;
constexpr double kFailPanelSeconds = 5;

/// A clip of the current part; null when it has none.
ClipPtr PartClip(std::string_view folder, std::string GameParam::* name) {
    const GameParam* part = Navigator::GetCurrentGameParam();
    if (!part || (part->*name).empty()) return nullptr;
    // The prefix comes from the unit set by EnterUnit. Next stays within a unit, so it remains
    // right from part to part. With prefix "p", folder "titleAudio" and name "a" the path is
    // "p/Audios/titleAudio/a.mp3".
    return OrvaneEngine::Tools::LoadResourceByPath<Clip>(
        fmt::format("{}/Audios/{}/{}.mp3", Current().unitPrefix, folder, part->*name));
}

}  // namespace

void NavigatorMenu::BeforeSceneLoad(const std::string& first_scene) {
    try {
        // Without the template, or after an error, the navigator keeps its inert menu, and that
        // one throws on a scene change.
        if (const auto menu = Resources::Load<Template>("Menu/MenuCanvas")) {
            menu->Instantiate()->Get<MenuManager>().Begin(first_scene);
        }
    } catch (const std::exception& e) {
        Log::Warning("cannot make the overlay menu: {}", e.what());
    }
}

void MenuManager::Begin(const std::string& first_scene) {
    Navigator::SetMenu(this);
    // Must come before OnSceneChangeBegan, which looks objects up by these names.
    NameObjects();
    if (KindOf(first_scene) != State::SELECTION) Navigator::SetAsset(std::make_unique<DevelopAssetManager>());
    OnSceneChangeBegan(false);
    // OnSceneChangeBegan took the state from the navigator's scene name, which no jump has set
    // yet, so it is corrected here.
    state = KindOf(first_scene);
    // In the first frame, once that scene's components have started.
    disposable = After(0, [this] { OnSceneChangeEnded(); });
}

void MenuManager::NameObjects() {
    for (const auto& plain : {answer, error, quitre, progressbar, mih->Self(), rmn->Self()}) mObjects.Add(plain);
    mObjects.Add(dialog).Children({"title", "text", "ok"});
    mObjects.Add(setting->Self())
        .Children({"layout/1", "layout/2", "layout/3", "layout/4", "layout/5", "quit", "title", "cur"});
    // The path finds the node, but its last segment names it: OnLoadLevelProgress asks for
    // "loading_progress".
    mObjects.Add(loading).Children({"bar/progress"});
    mObjects.Add(replay).Child("replay", replay);
    mObjects.Add(playmode)
        .Child("ews", playmode)
        .Children({"single", "double", "QRCodePanel", "parentPanel", "quitDoubleModePanel",
                   "quitDoubleModePanel/quitDoubleModeOK", "quitDoubleModePanel/quitDoubleModeNO"});
}

Navigator::IMObject* MenuManager::Register(const std::string& name) {
    MObject* object = mObjects.Find(name);
    if (!object) return nullptr;
    object->Get("")->Show();
    // Whichever of the two is shown second moves the replay button aside. The next scene change
    // puts it back.
    if (replay->Active() && playmode->Active()) replay->position.x = kReplayBesidePlayMode;
    return object;
}

void MenuManager::Set(const std::string& key, const Navigator::Value& value) {
    if (key != "OnPause") return mObjects.Set(key, value);
    const auto* callback = std::get_if<Callback<bool>>(&value);
    // Any value other than a callback taking a bool removes the pause callback.
    setting->cb_pause = callback ? *callback : nullptr;
}

void MenuManager::Do(const std::string& name, Callback<> cb) {
    if (name == "error") PlayHelp(std::move(cb));
    // Passes `cb` on to the answer panel's own component, which has a method "Do".
    if (name == "answer") Register("answer")->Do("Do", {cb});
}

void MenuManager::PlayHelp(Callback<> cb) {
    // Whoever waits for a help that this one cuts off is answered too.
    after_help_.Add(std::move(cb));
    const ClipPtr help = PartClip("errorAudio", &GameParam::errorAudio);
    error->Show();
    error->GetBelow<Text>().Set(help ? help->Words() : "");
    SoundQueue& queue = error->Get<SoundQueue>();
    queue.audioClips = {help};
    queue.cb = {this, [this] {
                    error->Hide();
                    // The list is emptied before the callbacks run, so one that asks for help
                    // again joins a new list and is not lost.
                    std::exchange(after_help_, {}).Raise();
                }};
    queue.Play();
}

void MenuManager::OnSceneChangeBegan(bool showloading) {
    state = KindOf(Navigator::scenename());
    back = nullptr;
    setting->cb_pause = nullptr;
    // Cancels a dialog still to be shown for the old scene, or the fail panel's delayed return to
    // the course menu.
    disposable.Stop();
    // Dropped without being called, since those waiting belong to the scene being left.
    after_help_.Clear();
    // Hiding them also silences their voices and ends their routines.
    mObjects.HideAll();
    faildownload->Hide();
    Set("dialog_title", "game description");
    Set("dialog_text", "");
    // Set adds click actions and does not replace them, so the old scene's would otherwise run as
    // well.
    Get("dialog_ok")->Get<Button>().on_click.Clear();
    for (const auto& speaker : {dialog, error}) speaker->Get<SoundQueue>().audioClips.clear();
    replay->Get<Button>().on_click.Clear();
    replay->Get<Button>().interactable = true;
    replay->position.x = kReplayAlone;
    rmn->_targets.clear();
    rmn->Reload();
    // HideAll has just hidden these two along with the other named objects, and input needs them
    // shown.
    Register("MultiInputHelper");
    Register("RowMajorNavi");
    // No scene's navigator may move the focus, or show the cursor, while it is being left.
    mih->AttachOrTopNavi(rmn);
    rmn->HideCursor(0);
    OnLoadLevelProgress(0);
    if (showloading) loading->Show();
}

void MenuManager::OnLoadLevelProgress(float progress) { Get("loading_progress")->Get<Image>().fill = progress; }

void MenuManager::OnSceneChangeEnded() {
    setting->OnPartEntered();
    // Taken from the scene that is really active now, where OnSceneChangeBegan went by the one
    // asked for.
    state = KindOf(Scenes::ActiveName());
    CloseAllEventSystem();
    // Ends the hold that OnSceneChangeBegan put on the focus.
    mih->DetachNavi(rmn);
    Set("dialog_ok", Callback<>{this, [this] { dialog->Hide(); }});
    if (state == State::GAMEPART) FillDialog();
    // Scenes outside a lesson keep the `back` they may have set themselves, as Login does.
    if (state != State::SELECTION) back = {this, [this] { setting->BackControl(); }};

    // Waits for the next frame before the loading screen goes and the input is handed out.
    disposable = After(0, [this] {
        loading->Hide();
        state == State::GAMEPART ? ShowDialog() : SetLocalNavi(true);
    });
}

void MenuManager::FillDialog() {
    // A game scene started directly has no part; its dialog keeps the default title, an empty text
    // and no voice.
    if (const GameParam* part = Navigator::GetCurrentGameParam()) {
        Set("dialog_title", part->title);
        Set("dialog_text", part->dialog);
        dialog->Get<SoundQueue>().audioClips = {PartClip("titleAudio", &GameParam::titleAudio),
                                                PartClip("dialogAudio", &GameParam::dialogAudio)};
    }
    // Joins the action added in OnSceneChangeEnded, so one press hides the dialog and gives the
    // input back to the scene.
    Set("dialog_ok", Callback<>{this, [this] { SetLocalNavi(true); }});
}

void MenuManager::ShowDialog() {
    dialog->Show();
    if (SoundQueue& voice = dialog->Get<SoundQueue>(); !voice.audioClips.empty()) voice.Play();
    FocusOn({Get("dialog_ok")}, Get("dialog_ok"));
}

void MenuManager::OnSceneChangeFailed() {
    // Without the course menu there is nowhere to go back to.
    ShowFailDownloadPanel(Navigator::scenename() == "RootScene" ? kQuitApp : kBackToMenu);
}

void MenuManager::ShowFailDownloadPanel(int failType) {
    loading->Hide();
    faildownload->Show();
    // A jump made within these five seconds cancels this step, as OnSceneChangeBegan stops
    // `disposable`.
    disposable = After(kFailPanelSeconds, [this, failType] {
        faildownload->Hide();
        if (failType == kBackToMenu) {
            Log::Info("退出到主界面");
            Navigator::JumpToScene("RootScene", false);
        } else if (failType == kQuitApp) {
            Log::Info("Application Quit");
            Quit(1);
        }
    });
}

void MenuManager::BackSelection() { Navigator::JumpToScene("RootScene", true); }

void MenuManager::CloseAllEventSystem() {
    for (const auto& other : FindAll<EventSystem>()) {
        // The overlay's event system stays on, and so does any other that bears its name.
        if (other != eventSystem && other->Self()->name != "EventSystem_MenuCanvas") other->SetEnabled(false);
    }
}

void MenuManager::SetLocalNavi(bool isbak) {
    // The scene's own hubs are switched off in both cases; its navigators take part through the
    // overlay's hub. The flag decides just whether `rmn` leaves that hub or joins it.
    for (const auto& other : FindAll<input::MultiInputHelper>()) {
        if (other != mih && other->Self()->name != "mih_MenuCanvas") other->SetEnabled(false);
    }
    isbak ? mih->DetachNavi(rmn) : mih->AttachNavi(rmn);
}

void MenuManager::FocusOn(std::vector<Ref<Node>> targets, Ref<Node> first) {
    SetLocalNavi(false);
    // The order matters: the navigator must have reloaded the new targets before one of them can
    // get the focus.
    rmn->_targets = std::move(targets);
    rmn->Reload();
    rmn->Focus(first);
    rmn->ShowCursor();
}

void MenuManager::OnUpdate() {
    if (Input::KeyDown(Key::Escape)) {
        if (back) {
            // Set before the event is raised, so that its listeners already find the key.
            CommunicationAppToAndroid::State().last_key = "back";
            on_back_key.Raise();
        } else {
            Log::Debug("no back");
        }
        back();
    }
    // Releasing N skips to the next part, except while a text is being typed.
    if (Input::KeyUp('n') && !InputField::AnyEditing()) Navigator::Next();
    if (AppConfig::Get().target_duan == Target_Duan::YiDong) backbtn->SetActive(Scenes::ActiveName() != "Logo");
}

}  // namespace RootScene
