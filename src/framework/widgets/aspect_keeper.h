#pragma once

#include "engine/scene/node.h"

namespace OTTUtils_1_0 {

/// Makes its node the largest rectangle of a given shape inside a box.
class AspectKeeper : public engine::Component {
public:
    /// The box. Left at 0 by 0, it becomes the first size that the node has after this component has started.
    float _maxW = 0, _maxH = 0;
    /// Width over height.
    float _aspectRatio = 1;

    void SetBound(float w, float h);
    void Fit(float aspect_ratio);
    /// Does nothing until the box is known.
    void Fit();

protected:
    void OnStart() override;

private:
    bool HasBound() const { return _maxW != 0 || _maxH != 0; }
};

}  // namespace OTTUtils_1_0
