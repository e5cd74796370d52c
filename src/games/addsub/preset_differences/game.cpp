// Subtractions that pass through ten, in bubbles; the fish with the difference swims up to them.
#include "kit/templates/preset_quiz.h"

namespace OTT_Jianyijian_1_0 {

class JianYiJian_Controller : public kit::PresetQuiz {};
COMPONENT(JianYiJian_Controller, kit::PresetQuiz) {}

}  // namespace OTT_Jianyijian_1_0
