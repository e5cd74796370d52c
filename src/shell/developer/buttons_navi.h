#pragma once

#include "input/navigation/row_major_navi.h"

namespace SceneManage_1_0 {

/// The navigator of a developer's page, whose lists are filled, filtered and scrolled at run time. While its node
/// shows it is on the overlay's hub, walks whatever buttons show under that node, and scrolls the focused one into
/// view.
class ButtonsNavi : public input::RowMajorNavi {
protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    void TakeButtons();
};

}  // namespace SceneManage_1_0
