/*
 * Opens and closes sub-pages while keeping the page stack and the overlay hub's navigators in
 * step. NavigateTo shows a page and goes through Push, which attaches its navigator; NavigateBack
 * pops the entry, runs its callback and detaches the navigator. Back presses also reach
 * BackInfo_Data through the menu manager's event, which is raised before Back takes effect, so
 * Top() is still the page being left.
 */
#include "shell/pages/navigator_stacker.h"

#include "engine/engine.h"
#include "services/communication_app_to_android.h"
#include "services/trace_helper.h"
#include "shell/overlay/menu_manager.h"

namespace RootScene {

using namespace engine;

COMPONENT(NavigatorGroup, Component) {
    OPTIONAL_FIELD(FirstSelect);
    OPTIONAL_FIELD(targets);
    OPTIONAL_FIELD(pangbai);
}
COMPONENT(NavigatorStacker, Component) {
    FIELD(content);
    METHOD(NavigateTo);
    METHOD(NavigateBack);
    METHOD(NavigateBackAndNext);
}

Ref<input::MultiInputHelper> OverlayHub() { return Navigator::Get<input::MultiInputHelper>("MultiInputHelper"); }

void NavigatorStacker::OnStart() {
    MenuManager::Instance()->on_back_key.Add(this, [this] { BackInfo_Data(); });
}

void NavigatorStacker::NavigateTo(const std::string& subview) {
    Log::Debug("NavigateTo: {}, {}", subview, Depth());
    // Cleared before the name is checked, so even a name with a "/" drops the follow-up.
    _next_cb = nullptr;
    if (subview.find('/') != std::string::npos) return;

    const Ref<Node> page = content->Child(subview);
    Ref<input::CursorNaviBase> navi = page->Find<input::CursorNaviBase>();
    // A stack entry needs a navigator to attach and later detach. The dummy stays on the page and
    // is found again at the next opening.
    if (!navi) navi = page->Add<input::DummyNavi>();
    page->Show();
    Push({{this, [page] { page->Hide(); }}, navi});

    const Ref<NavigatorGroup> group = page->Find<NavigatorGroup>();
    if (group && group->pangbai) Narrate(group->pangbai);
    if (const auto grid = navi.As<input::RowMajorNavi>()) {
        auto focus = [grid, first = group ? group->FirstSelect : nullptr] {
            first ? grid->SetPos(first) : grid->SetPos();
        };
        focus();
        // Again when the page's components have started, which may rebuild the grid.
        After(0, focus);
    }
}

void NavigatorStacker::Push(NavigatorParam entry) {
    OverlayHub()->AttachNavi(entry.cursor_navi);
    _cursor_navis.push_back(std::move(entry));
}

void NavigatorStacker::NavigateBack() {
    Log::Debug("NavigateBack: {}", Depth());
    TraceHelper::TraceNaviBack();
    Self()->Get<AudioSource>().Stop();
    _next_cb = nullptr;
    if (_cursor_navis.empty()) return;

    Log::Debug("栈内第一个元素名字{}--最后按钮名字{}", Top()->name, CommunicationAppToAndroid::State().last_key);
    // Taken off the stack before its callback runs, so code called from there already sees the
    // page below as the top.
    const NavigatorParam top = std::move(_cursor_navis.back());
    _cursor_navis.pop_back();
    top.cb();
    OverlayHub()->DetachNavi(top.cursor_navi);
}

void NavigatorStacker::NavigateBackAndNext() {
    // Copied first, because NavigateBack clears _next_cb. It runs once the page is closed, so it
    // may open another.
    const Callback<> next = _next_cb;
    NavigateBack();
    next();
}

Ref<Node> NavigatorStacker::Top() const {
    return _cursor_navis.empty() ? nullptr : _cursor_navis.back().cursor_navi->Self();
}

void NavigatorStacker::BackInfo_Data() {
    auto& context = CommunicationAppToAndroid::State();
    // Any Back press disarms the flag, even when a different page is on top.
    if (!std::exchange(context.can_record, false) || !Top()) return;
    Log::Debug("------------------名字{}", Top()->name);
    if (Top()->name != kQrLoginPage) return;
    CommunicationAppToAndroid::RecordEvent("page_login", {{"frompage", context.from_page}, {"back", "yes"}});
}

}  // namespace RootScene
