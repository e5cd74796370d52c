/*
 * Starts a practice page locked, resets the facade and hooks up its start signal; the page's own
 * Begin then unlocks it by passing targets to SetTargets.
 */
#include "kit/sections/practice_page.h"

#include "kit/facade/orv_global2.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;

COMPONENT(PracticePage, Component) {
    FIELD(btn_Next);
    FIELD(_audio_source);
    FIELD(_sprites);
    FIELD(_audios);
}

void PracticePage::OnStart() {
    OrvGlobal2::OrvSet("Reset");
    _rmn = OrvGlobal2::OrvGet<Ref<input::RowMajorNavi>>("RowMajorNavi");
    OrvGlobal2::OrvSet("Start", Callback<>{this, [this] { After(1, [this] { Begin(); }); }});
    btn_Next->on_click.Add(this, Navigator::Next);
    SetTargets({});
}

void PracticePage::SetTargets(std::vector<Ref<Node>> targets, Ref<Node> focus) {
    Self()->Child("mask")->SetActive(targets.empty());
    _rmn->SetEnabled(!targets.empty());
    // The old targets stay in the disabled navigator; the next non-empty list replaces them.
    if (targets.empty()) return;
    _rmn->_targets = std::move(targets);
    _rmn->SuperAutoNavi(10);
    focus ? _rmn->Focus(focus) : _rmn->SetPos();
}

}  // namespace kit
