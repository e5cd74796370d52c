/*
 * Fits its node's size to a ratio inside a box, again whenever either is set. If no box was given,
 * a task begun in OnStart checks the node's size once a frame and takes the first that is not 0 by
 * 0.
 */
#include "framework/widgets/aspect_keeper.h"

#include <cmath>

#include "engine/scene/reflection.h"

namespace OTTUtils_1_0 {

using namespace engine;

COMPONENT(AspectKeeper, Component) {
    FIELD(_maxW);
    FIELD(_maxH);
    FIELD(_aspectRatio);
    METHOD(SetBound);
    // METHOD cannot choose between overloads.
    describer.Method("Fit", static_cast<void (AspectKeeper::*)(float)>(&AspectKeeper::Fit));
}

void AspectKeeper::SetBound(float w, float h) {
    _maxW = w;
    _maxH = h;
    Fit();
}

void AspectKeeper::Fit(float aspect_ratio) {
    _aspectRatio = aspect_ratio;
    Fit();
}

void AspectKeeper::Fit() {
    // A box of 400 by 300 at ratio 2 gives min(400, 600) by min(300, 200), so 400 by 200.
    if (HasBound()) Self()->size = {std::fmin(_maxW, _maxH * _aspectRatio), std::fmin(_maxH, _maxW / _aspectRatio)};
}

void AspectKeeper::OnStart() {
    Fit();
    Run([this]() -> Task<> {
        while (!HasBound()) {
            co_await NextFrame();
            const Vec2 size = Self()->LocalRect().Size();
            // Tested again because SetBound may have been called during the wait, and that box
            // must win.
            if (!HasBound()) SetBound(size.x, size.y);
        }
    });
}

}  // namespace OTTUtils_1_0
