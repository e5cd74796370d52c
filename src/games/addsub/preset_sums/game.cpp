// Additions that pass through ten, on a string of flags; the balloon with the sum flies up.
#include "kit/templates/preset_quiz.h"

namespace OTT_Jiayijia_1_0 {

class JiaYiJia_Controller : public kit::PresetQuiz {};
COMPONENT(JiaYiJia_Controller, kit::PresetQuiz) {}

}  // namespace OTT_Jiayijia_1_0
