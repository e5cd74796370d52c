/*
 * Draws progress on a fixed row of slots from one stored index.
 */
#include "kit/progress/jindutiao_controller.h"

#include "engine/scene/reflection.h"

namespace kit {

COMPONENT(JinDuTiao_Controller, engine::Component) {
    FIELD(jindu_dian);
    METHOD(DoShowStar);
    METHOD(DoAddStar);
    METHOD(DoClearAll);
}

void JinDuTiao_Controller::DoShowStar(int _index) {
    index = _index;
    for (int i = 0; i < kSlots; ++i) {
        // Index 5 lights all five stars and marks none; -1 does neither.
        jindu_dian->Child(i)->Child(0)->SetActive(i < index);
        jindu_dian->Child(i)->Child(1)->SetActive(i == index);
    }
}

}  // namespace kit
