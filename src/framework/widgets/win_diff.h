#pragma once

#include "engine/scene/node.h"

/// A badge with one face for the easy levels and one for the rest.
/// A click on any of its buttons that showed when it started hides it.
class WinDiff : public engine::Component {
public:
    engine::Ref<engine::Node> p1, p2;

    /// Shows the badge: `p1` for a difficulty of 0 or 1, otherwise `p2`.
    void SetDiff(int diff);

protected:
    void OnStart() override;
};
