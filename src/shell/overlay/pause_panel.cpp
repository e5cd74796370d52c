/*
 * Opens and closes the pause panel and reports to the host app when a lesson part is entered and
 * left. OnPartEntered stores the part's id in the shared Current().last_scene and starts the
 * timer; Open writes the id anew, and ReportExit later reads both. BackControl checks the location
 * before it calls Open, which relies on that. Leaving by a section or by the quit button calls the
 * navigator first and reports afterwards.
 */
#include "shell/overlay/pause_panel.h"

#include <algorithm>

#include "services/communication_app_to_android.h"
#include "shell/navigator/navigator.h"

namespace RootScene {

using namespace engine;
namespace Host = CommunicationAppToAndroid;

COMPONENT(PausePanel, Component) {
    FIELD(layout);
    FIELD(cur);
    FIELD(resume);
    FIELD(quit);
    FIELD(title);
    FIELD(navi);
    FIELD(mih);
    METHOD(BackControl);
    METHOD(JumpToSection);
    METHOD(QuitToMenu);
}

namespace {

/// The section after the furthest one entered is open too, but the review only once the quiz has been played.
int LastOpenSection(int unit) {
    // The result is an index from 0: progress 1 opens up to index 2, progress 2 stays at 2, and
    // progress 3 goes on to 4.
    constexpr int kQuiz = 2;
    const int progress = Navigator::Progress(unit);
    return progress == kQuiz ? progress : progress + 1;
}

}  // namespace

void PausePanel::OnPartEntered() {
    const std::vector<int>& location = Navigator::Location();
    std::string& last_scene = Current().last_scene;
    last_scene = location.empty() ? "" : fmt::format("M_{}_{}", location[0] + 1, location[1] + 1);
    // Outside a part the id has just been cleared; nothing is reported and the timer keeps its old
    // start.
    if (location.empty()) return;

    Host::OnEventOneParameterAndJson("clasee_enter", {{"classid", last_scene}});
    Host::StartLevel(last_scene);
    Host::DurnayTracer("clasee_enter", {{"classid", last_scene}});
    entered_at_ = Time::Now();
    title->Set(Current().unitName);
    Log::Debug("----------进入游戏----------");
}

void PausePanel::BackControl() {
    if (Navigator::Location().empty()) return Log::Info("Location invalid");
    // Read before Open or Hide changes it, since cb_pause is told the new state afterwards.
    const bool opening = !Self()->Active();
    opening ? Open() : Self()->Hide();
    cb_pause(opening);
}

void PausePanel::Open() {
    const int unit = Navigator::Location()[0];
    Current().last_scene = fmt::format("M{}_{}", unit + 1, Navigator::Location()[1] + 1);
    Host::RecordEvent("page_cecra", {{"classid", Current().last_scene}, {"quit_way", "back"}});

    Self()->Show();
    // The list is rebuilt at each opening, because progress may have unlocked more sections since.
    // A locked section is neither clickable nor a target for the arrows.
    navi->_targets = {resume, quit};
    for (const auto& section : layout->Children()) {
        const bool open = section->Index() <= LastOpenSection(unit);
        section->Get<Button>().interactable = open;
        if (open) navi->_targets.push_back(section);
    }
    // Sections count from 1 and children from 0, so section 3 is child 2. The marker moves only
    // sideways and keeps its height.
    const Ref<Node> current = layout->Child(Navigator::GetCurrentGameParam()->section - 1);
    cur->SetWorldPosition({current->WorldPosition().x, cur->WorldPosition().y});
    mih->AttachNavi(navi);
    navi->SuperAutoNavi(10);
    navi->SetPos(current);
}

// BackControl only hides the panel; taking its navigator off the hub happens here.
void PausePanel::OnDisabled() {
    if (mih) mih->DetachNavi(navi);
}

void PausePanel::JumpToSection(int section) {
    const int unit = Navigator::Location().at(0);
    const auto& parts = Navigator::LessonInfo()[unit];
    // Finds the first part of the section: with parts in sections 1, 1, 2, section 2 starts at
    // index 2. A section without parts falls back to part 0.
    const auto first = std::ranges::find(parts, section, &Navigator::GameParam::section);
    Navigator::JumpTo({unit, first == parts.end() ? 0 : static_cast<int>(first - parts.begin())});
    ReportExit("其他课");
}

void PausePanel::QuitToMenu() {
    Navigator::Menu().BackSelection();
    ReportExit("退出按钮");
}

void PausePanel::ReportExit(const std::string& quit_way) const {
    Host::FailLevel(Current().last_scene);
    // The times are subtracted as doubles and narrowed afterwards, so a large clock value costs
    // the timer no precision.
    const Host::EventMap fields = {{"classid", Current().last_scene},
                                   {"quit_way", quit_way},
                                   {"timer", fmt::format("{}", static_cast<float>(Time::Now() - entered_at_))}};
    Host::OnEventOneParameterAndJson("btm_exist", Host::EventMap(fields));
    Host::DurnayTracer("btm_exist", fields);
    Log::Debug("88888888888888888888--游戏结束--888888888888888888888");
}

}  // namespace RootScene
