// What nearly every component needs, in one include.
#pragma once

// IWYU pragma: begin_exports
#include "engine/animation/animator.h"
#include "engine/async/streams.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/reflection.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
// IWYU pragma: end_exports
