// The small components of the pages that are only there to be read.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace RootScene {

/// The two sheets of the course introduction. Its node carries a RowMajorNavi, which it gives the shown sheet's
/// buttons.
class Introduce : public engine::Component {
public:
    engine::Ref<engine::Node> p1, p2;
    engine::Ref<engine::Button> nextPageBtn, frontPageBtn;

protected:
    void OnCreated() override;
    void OnEnabled() override { TurnTo(p1); }

private:
    void TurnTo(engine::Ref<engine::Node> sheet);
};

/// Up and down leaf through the user agreement (yonghu xieyi), which opens at its top each time.
class YHXY_Controller : public engine::Component {
public:
    /// As tall as the whole text, and hung from the top of its parent, which is the window on it.
    engine::Ref<engine::Node> xieyi_text;

protected:
    void OnUpdate() override;
    void OnDisabled() override;
};

/// Shows one of its children, chosen afresh each time it is shown itself.
class RandomLoading : public engine::Component {
protected:
    void OnEnabled() override;
};

}  // namespace RootScene
