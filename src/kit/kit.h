// Everything a game needs, in one include. In its own namespace a game writes `using namespace kit;`.
#pragma once

// IWYU pragma: begin_exports
#include "engine/engine.h"
#include "framework/tools/selection.h"
#include "framework/tools/tweens.h"
#include "kit/templates/awaited_flow.h"
#include "kit/templates/clock_time.h"
#include "kit/templates/options.h"
#include "kit/templates/question_machine.h"
#include "kit/templates/questions.h"
#include "kit/templates/sums.h"
#include "kit/templates/timed_quiz.h"
// IWYU pragma: end_exports

namespace kit {

using namespace engine;
namespace Tools = OrvaneEngine::Tools;

}  // namespace kit
