/*
 * Builds a row of stars from one template star and keeps a bar behind it in step with the number
 * lit. Lighting the last star starts a timed sequence that hides the row, sends copies to the big
 * star and then reveals it. DoClearAll undoes the visible result, and both DoSetStartCount and
 * DoShowStar go through it.
 */
#include "kit/progress/star_flight.h"

namespace kit {

using namespace engine;

COMPONENT(JindutiaoController, Component) {
    FIELD(StarCount);
    FIELD(StarObj);
    FIELD(Bar);
    FIELD(EndBar);
    FIELD(BigStar);
    FIELD(m_audio);
    FIELD(m_Audio_ShowStartClip);
    FIELD(m_Audio_WinStarFly);
    FIELD(WinStart);
    FIELD(WinStartParent);
    FIELD(AllStartParent);
    FIELD(StartJianju);
    FIELD(StartSpeed);
    METHOD(DoSetStartCount);
    METHOD(DoClearAll);
    METHOD(DoShowStar);
    METHOD(DoWin);
}

namespace {

constexpr float kBarHeight = 41.03f, kBarY = -20.5f;

Tween Swell(Ref<Node> star) { return Sequence().Append(ScaleTo(star, 1.2f, 0.25f)).Append(ScaleTo(star, 1, 0.25f)); }

}  // namespace

void JindutiaoController::DoSetStartCount(int count) {
    StarCount = count;
    // The first child is kept as the source for copies. Going from five stars to three destroys
    // four and makes two new ones; the destruction must be immediate, or the child count would not
    // fall and the loop would not end.
    const Ref<Node> row = StarObj->Parent();
    while (row->ChildCount() > 1) row->Child(1)->DestroyNow();
    while (row->ChildCount() < count) StarObj->Copy(row);
    for (const auto& star : StarList())
        star->SetLocalPosition({static_cast<float>(star->Index() + 1) * StartJianju, 0});

    // With three stars 50 apart, the stars sit at 50, 100 and 150, the bar is 150 long and centred
    // at 75, and the end piece is at 175.
    const float length = StartJianju * static_cast<float>(count);
    Bar->Parent()->size = {length, kBarHeight};
    Bar->Parent()->position = {length / 2, kBarY};
    EndBar->Parent()->position = {StartJianju / 2 + length, kBarY};
    DoClearAll();
}

void JindutiaoController::DoClearAll() {
    ShowBar(true);
    Light(0);
    BigStar->Hide();
    EndBar->Hide();
}

void JindutiaoController::DoShowStar(int Num) {
    DoClearAll();
    // A number out of range leaves the bar cleared.
    if (Num < 0 || Num >= StarCount) return;
    Light(Num + 1);
    Play(Swell(StarList()[Num]));
    // The last star skips the usual sound, because Land plays it when the big star appears.
    Num + 1 == StarCount ? DoWin() : m_audio->PlayOneShot(m_Audio_ShowStartClip);
}

void JindutiaoController::DoWin() {
    Light(StarCount);
    EndBar->Show();
    // The 0.5 second pause equals the jump time in Fly, so Land removes the copies just as they
    // arrive. Change both together.
    Play(Sequence().Pause(0.2f).Call([this] { Fly(); }).Pause(0.5f).Call([this] { Land(); }).Append(Swell(BigStar)));
}

void JindutiaoController::Light(int count) {
    for (const auto& star : StarList()) star->Child(0)->SetActive(star->Index() < count);
    Bar->size = {static_cast<float>(count) * StartJianju, kBarHeight};
}

void JindutiaoController::Fly() {
    ShowBar(false);
    m_audio->PlayOneShot(m_Audio_WinStarFly);
    for (const auto& star : StarList()) {
        const Ref<Node> flying = WinStart.Instantiate(WinStartParent);
        flying->SetWorldPosition(star->WorldPosition());
        // Even and odd stars get opposite jump heights, so neighbours curve to different sides.
        Play(JumpTo(flying, BigStar->WorldPosition(), star->Index() % 2 ? StartSpeed : -StartSpeed, 1, 0.5f));
    }
}

void JindutiaoController::Land() {
    BigStar->Show();
    m_audio->PlayOneShot(m_Audio_ShowStartClip);
    WinStartParent->DestroyChildrenNow();
}

void JindutiaoController::ShowBar(bool shown) {
    for (const auto& part : AllStartParent->Children()) part->SetActive(shown);
}

}  // namespace kit
