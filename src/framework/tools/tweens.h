// Three ready-made tweens. Like any other, each does nothing until it is played, awaited or put into a sequence.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace OrvaneEngine::Tools {

/// Starts the clip as a one-shot and lasts `ratio` of its length: 1 waits for it, 0 does not.
engine::Tween DOPlayAudio(engine::Ref<engine::AudioSource> audio_source, engine::ClipPtr audio_clip, float ratio);
/// Wobbles by `magnitude` degrees, `count` times, about the angle the node has now.
engine::Tween DOShakeRotZ(engine::Ref<engine::Node> node, float duration, float magnitude, float count);
/// Swells and shrinks by the fraction `magnitude` about the scale it has now; `start` and `count` are in periods.
engine::Tween DOShakeScale(engine::Ref<engine::Node> node, float duration, float magnitude, float start, float count);

}  // namespace OrvaneEngine::Tools
