// PausePanel: what Back opens inside a lesson. It offers the sections reached so far, and reports how a part is left.
#pragma once

#include "engine/engine.h"
#include "input/navigation/multi_input_helper.h"
#include "input/navigation/row_major_navi.h"

namespace RootScene {

class PausePanel : public engine::Component {
public:
    /// Its children are the buttons of sections 1 to 5.
    engine::Ref<engine::Node> layout;
    /// The marker of the current section.
    engine::Ref<engine::Node> cur;
    engine::Ref<engine::Node> resume, quit;
    engine::Ref<engine::Text> title;
    engine::Ref<input::RowMajorNavi> navi;
    engine::Ref<input::MultiInputHelper> mih;

    /// Called with true when the panel opens and false when Back closes it.
    engine::Callback<bool> cb_pause;

    /// A scene has been entered: if it is a lesson part, reports that and starts its timer.
    void OnPartEntered();
    /// Opens or closes the panel.
    void BackControl();
    /// `section` counts from 1.
    void JumpToSection(int section);
    void QuitToMenu();

protected:
    void OnDisabled() override;

private:
    void Open();
    void ReportExit(const std::string& quit_way) const;

    double entered_at_ = 0;
};

}  // namespace RootScene
