/*
 * Builds tweens that play a clip or shake a node. Both shakes go through Wave, which runs a sine
 * over `count` periods and hands each value to a setter.
 */
#include "framework/tools/tweens.h"

#include <cmath>

namespace OrvaneEngine::Tools {

using namespace engine;

namespace {

Tween Wave(Ref<Node> node, float duration, float start, float count, std::function<void(float)> set) {
    return ValueTween(start, start + count, duration, [set](float periods) { set(std::sin(periods * 2 * kPi)); }, node);
}

}  // namespace

Tween DOPlayAudio(Ref<AudioSource> audio_source, ClipPtr audio_clip, float ratio) {
    return Sequence().Call([=] { audio_source->PlayOneShot(audio_clip); }).Pause(LengthOf(audio_clip) * ratio);
}

Tween DOShakeRotZ(Ref<Node> node, float duration, float magnitude, float count) {
    // `rest` is read when the tween is built, not when it starts. The sine is 0 after whole and
    // half periods, so with such counts the node ends where it was.
    return Wave(node, duration, 0, count,
                [=, rest = node->rotation](float wave) { node->rotation = rest + wave * magnitude; });
}

Tween DOShakeScale(Ref<Node> node, float duration, float magnitude, float start, float count) {
    return Wave(node, duration, start, count,
                [=, rest = node->scale](float wave) { node->scale = rest * (1 + wave * magnitude); });
}

}  // namespace OrvaneEngine::Tools
