// MenuManager: the overlay menu. It outlives every scene, answers the navigator's calls by name, and tidies up around
// each scene change. Its template is content/shell/overlay/MenuCanvas.scene.yaml.
#pragma once

#include "engine/ui/pointer.h"
#include "framework/singleton_component.h"
#include "input/navigation/multi_input_helper.h"
#include "input/navigation/row_major_navi.h"
#include "shell/navigator/navigator.h"
#include "shell/overlay/named_objects.h"

namespace RootScene {

class PausePanel;

class MenuManager : public OrvaneEngine::SingletonComponent<MenuManager>, public Navigator::IMenu {
public:
    using State = SceneKind;
    enum FailType { kQuitApp = 0, kBackToMenu = 1 };

    engine::Ref<engine::Node> dialog, answer, error, quitre, loading, progressbar, replay, playmode, backbtn,
        faildownload;
    engine::Ref<PausePanel> setting;
    engine::Ref<input::RowMajorNavi> rmn;
    engine::Ref<input::MultiInputHelper> mih;
    engine::Ref<engine::EventSystem> eventSystem;

    /// What Back does now. A scene change clears it.
    engine::Callback<> back;
    /// Raised before the Back key runs it, for the sub-page stack's analytics.
    engine::Event<> on_back_key;
    State state = State::NONE;

    /// Builds the named objects and behaves as if the first scene had just been entered.
    void Begin(const std::string& first_scene);

    /// With false the overlay's own navigator takes the focus; with true it gives it back.
    void SetLocalNavi(bool isbak);
    /// Takes the focus and puts it on one of the targets.
    void FocusOn(std::vector<engine::Ref<engine::Node>> targets, engine::Ref<engine::Node> first);
    /// Shows the panel for five seconds, then quits or returns to the course menu.
    void ShowFailDownloadPanel(int failType);
    void RunBack() { back(); }

    Navigator::IMObject* Register(const std::string& name) override;
    engine::Ref<engine::Node> Get(const std::string& name) override { return mObjects.Get(name); }
    void Set(const std::string& key, const Navigator::Value& value) override;
    void Do(const std::string& name, engine::Callback<> cb) override;
    void OnSceneChangeBegan(bool showloading) override;
    void OnLoadLevelProgress(float progress) override;
    void OnSceneChangeEnded() override;
    void OnSceneChangeFailed() override;
    void BackSelection() override;

protected:
    void OnUpdate() override;

private:
    void NameObjects();
    void PlayHelp(engine::Callback<> cb);
    void FillDialog();
    void ShowDialog();
    void CloseAllEventSystem();

    NamedObjects mObjects;
    engine::Event<> after_help_;
    /// The follow-up of the last scene change, or its failure's countdown.
    engine::ScopedRoutine disposable;
};

/// The hook before the first scene.
namespace NavigatorMenu {
/// Makes the overlay menu. Without its template the app goes on with none.
void BeforeSceneLoad(const std::string& first_scene);
}  // namespace NavigatorMenu

}  // namespace RootScene
