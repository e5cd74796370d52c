/*
 * Runs two repeating checks, one counting down minutes until the rest panel comes up, the other
 * counting Back presses. RestReminder goes from Tick to Remind, which keeps the panel's navigator
 * attached until ResetTimeLimit hides the panel and restarts the count.
 */
#include "shell/overlay/watchers.h"

#include "engine/runtime.h"
#include "engine/storage/prefs.h"
#include "engine/ui/input_field.h"
#include "shell/overlay/menu_manager.h"
#include "shell/overlay/pause_panel.h"

namespace RootScene {

using namespace engine;

COMPONENT(RestReminder, Component) {
    FIELD(timelimit);
    METHOD(ResetTimeLimit);
}
COMPONENT(QuitWatcher, Component) {}

int RestReminder::tr() { return Prefs::GetInt("tr", 40); }

void RestReminder::Set_tr(int minutes) { Prefs::SetInt("tr", minutes); }

void RestReminder::OnStart() {
    tr_count = tr();
    Every(60, [this] { Tick(); });
}

void RestReminder::Tick() {
    if (timelimit->Active() || Self()->Get<MenuManager>().state == SceneKind::SELECTION) return;
    Log::Debug("tick: {}", tr_count);
    // Tested before it is lowered: from 40, the 41st counted tick finds 0, opens the panel and
    // leaves -1.
    if (tr_count-- == 0) Run(Remind());
}

Task<> RestReminder::Remind() {
    const MenuManager& menu = Self()->Get<MenuManager>();
    timelimit->Show();
    // Scenes come and go behind the panel, and each pushes navigators of its own.
    while (timelimit->Active()) {
        if (!menu.setting->Self()->Active()) menu.mih->AttachOrTopNavi(timelimit->Find<input::ICursorNavi>());
        co_await Seconds(1);
    }
}

void RestReminder::ResetTimeLimit() {
    // Hiding also ends Remind's loop at its next check; otherwise that would attach the navigator
    // again.
    timelimit->Hide();
    Self()->Get<MenuManager>().mih->DetachNavi(timelimit->Find<input::ICursorNavi>());
    tr_count = tr();
}

void QuitWatcher::OnStart() {
    Every(3, [this] {
        // The count restarts at every check, so four presses split between two windows do not
        // quit.
        if (std::exchange(presses_, 0) <= 3) return;
        Log::Warning("退出程序");
        Quit();
    });
}

void QuitWatcher::OnUpdate() {
    // Backspace is a Back key too, but in a text field it only erases.
    if (!InputField::AnyEditing()) presses_ += input::MultiInputHelper::GetBackKeyDown();
}

}  // namespace RootScene
