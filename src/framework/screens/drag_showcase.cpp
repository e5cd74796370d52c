// What a game would add to the drag widgets, for the scene DragWidgets.
#include "engine/engine.h"
#include "framework/drag/adsorb_ui.h"
#include "framework/drag/colliders.h"
#include "framework/drag/constraint_path.h"
#include "framework/drag/drag_ui.h"

namespace OrvaneEngine {

using namespace engine;

class DragShowcase : public Component {
public:
    Ref<Collider2DTrigger> garage;
    Ref<Node> parked;
    Ref<ConstraintPath> road;
    Ref<Node> walker;
    Ref<Text> progress;

    /// Snaps a dropped node onto its target when that is near, and otherwise sends it back.
    void Drop(Ref<Node> dropped) {
        constexpr float kSettleSeconds = 0.1f;
        auto& snap = dropped->Get<AdsorbUI>();
        snap.isActive ? snap.AdsorbTarget(kSettleSeconds) : dropped->Get<DragUI>().Undo(kSettleSeconds);
    }

protected:
    void OnLateUpdate() override {
        parked->SetActive(garage->isTrigger);
        walker->SetWorldPosition(road->ConstraintPosition(walker->WorldPosition()));
        progress->Set(fmt::format("{:.0f}%", 100 * road->GetIndexPercent(walker->WorldPosition())));
    }
};

COMPONENT(DragShowcase, Component) {
    FIELD(garage);
    FIELD(parked);
    FIELD(road);
    FIELD(walker);
    FIELD(progress);
    METHOD(Drop);
}

}  // namespace OrvaneEngine
