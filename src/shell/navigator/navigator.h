// Navigator: where the child is in the course, how the next part is loaded, and how a part talks to the overlay menu.
//
//     Navigator::Register("progressbar").Do("DoShowStar", {2});
//     Navigator::Do("answer", {this, [] { Navigator::Next(); }});
//
// Overlay names are matched in lower case, and "dialog_ok" is the child "ok" of "dialog".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/navigation/cursor_navi.h"
#include "shell/navigator/lesson_table.h"
#include "shell/navigator/menu.h"

namespace Navigator {

// The overlay menu.

IMenu& Menu();
void SetMenu(engine::Ref<IMenu> menu);

/// Shows an overlay object and gives it; an inert one for an unknown name.
IMObject& Register(const std::string& name);
engine::Ref<engine::Node> Get(const std::string& name);
template <class T>
engine::Ref<T> Get(const std::string& name) {
    const engine::Ref<engine::Node> node = Get(name);
    return node ? node->Find<T>() : nullptr;
}
/// Sets a text, adds a click action that lasts until the next scene change, or sets the "OnPause" callback.
void Set(const std::string& key, const Value& value);
/// "error" plays the part's help and "answer" shows its answer panel; `cb` follows, unless the scene ends first.
void Do(const std::string& name, engine::Callback<> cb);
/// "AttachCursorNavi" puts a navigator on the overlay's input hub and "DetachCursorNavi" takes it off.
void Do(const std::string& name, engine::Ref<input::ICursorNavi> args, std::nullptr_t);

// The position.

/// [unit][part], both from 0; empty until the course menu has built it.
std::vector<std::vector<GameParam>>& LessonInfo();
/// {unit, part} inside a lesson part, else empty.
const std::vector<int>& Location();
/// The position before the last change.
const std::vector<int>& PrevLocation();
/// "M" and the number of the unit entered last; empty before the first.
const std::string& Param();
/// The scene being loaded, or loaded last.
const std::string& scenename();
/// Null outside a lesson part.
const GameParam* GetCurrentGameParam();
bool IsLoading();
/// How far the scene itself has loaded, from 0 to 1.
float SceneProgress();

// Moving. The scene that is left stands still at once; a later jump replaces one that is still loading.

/// To the unit's next part, or back to the course menu after its last.
void Next();
/// Throws when there is no such part.
void JumpTo(std::vector<int> loc);
/// Downloads content, then loads a part's scene. A failure shows the fail panel and returns to the course menu.
void JumpToAsync(std::string scene, std::string param, std::vector<std::string> downloads);
/// Leaves the lesson for a built-in scene.
void JumpToScene(std::string scene, bool show_loading);

/// The highest section entered in a unit, from 0.
int Progress(int unit);

}  // namespace Navigator
