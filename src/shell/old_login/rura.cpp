/*
 * Counts presses up to four, lights the letter accordingly and then opens the course menu.
 * Enabling the page resets count and pieces and puts its navigator on the overlay's hub; each
 * press runs Step, which moves the hand through PointAtStep.
 */
#include "shell/old_login/rura.h"

#include "input/navigation/row_major_navi.h"
#include "shell/navigator/navigator.h"
#include "shell/pages/navigator_stacker.h"

namespace RootScene {

using namespace engine;
using input::RowMajorNavi;

COMPONENT(Rura, Component) {
    FIELD(content_f);
    FIELD(content_b);
    FIELD(dianliangs);
    FIELD(_audio);
}

namespace {
constexpr int kSteps = 4;
}

void Rura::OnEnabled() {
    shou_index = 0;
    for (const auto& piece : content_f->Children()) piece->Show();
    for (const auto& piece : content_b->Children()) piece->Hide();
    Navigator::Do("AttachCursorNavi", Self()->Find<RowMajorNavi>(), nullptr);
    After(0, [this] { PointAtStep(); });
}

void Rura::OnUpdate() {
    if (input::MultiInputHelper::GetAnyKeyDown()) Step();
    if (Input::KeyDown(Key::MouseLeft)) Step();
}

void Rura::Step() {
    // Ignores presses after the last step, while the course menu loads.
    if (shou_index == kSteps) return;
    _audio->Stop();
    ++shou_index;
    PointAtStep();
    // After step 2 the unlit pieces from index 2 on and the lit pieces 0 to 2 are shown.
    for (const auto& piece : content_f->Children()) piece->SetActive(piece->Index() >= shou_index);
    for (const auto& piece : content_b->Children()) piece->SetActive(piece->Index() <= shou_index);
    // Index 0 is never played, so the list needs five entries; a shorter one throws.
    dianliangs.at(shou_index)->Play();
    if (shou_index < kSteps) return;
    Self()->Get<RowMajorNavi>().HideCursor(0);
    Navigator::JumpToScene("RootScene", false);
}

void Rura::PointAtStep() {
    // The navigator is active for this one move only, so that the arrows do not lead the hand away.
    RowMajorNavi& navi = Self()->Get<RowMajorNavi>();
    navi.SetActive(true);
    navi.SetPos(0, shou_index);
    navi.SetActive(false);
    OverlayHub()->SetPos(OverlayHub()->GetPos(), true);
}

}  // namespace RootScene
