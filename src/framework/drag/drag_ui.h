#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace OrvaneEngine {

/// Lets the pointer drag its node, which is under a canvas. A Button on the node takes no click from a drag.
class DragUI : public engine::PointerTarget {
public:
    using DragEvent = engine::Event<engine::Ref<engine::Node>>;

    /// For every DragUI, before its own events.
    static engine::Event<engine::Ref<DragUI>>& DownPointTrigger();
    static engine::Event<engine::Ref<DragUI>>& UpPointTrigger();

    /// While the pointer is over it, and once it has left.
    engine::Vec2 imgReduceScale{1}, imgNormalScale{1};
    bool canDrag = true;
    /// Half the size of the box that its position stays in; 0 for none.
    engine::Vec2 content{0};
    DragEvent DownPointerEvent, UpPointerEvent;
    /// Where it was at the last press.
    engine::Vec2 undoPoint{0};

    void FixUndoPosotion(engine::Vec2 position) { undoPoint = position; }
    /// Puts the node back on `undoPoint` after `time` seconds, and says at once where that is.
    engine::Vec2 Undo(float time);

    bool WantsDrag() const override { return true; }
    void OnPointerEnter() override { Self()->scale = imgReduceScale; }
    void OnPointerExit() override { Self()->scale = imgNormalScale; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnDragEnd(const engine::PointerEvent&) override { offset = {0, 0}; }
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void OnStart() override { undoPoint = Self()->position; }

private:
    /// From the pointer to the node.
    engine::Vec2 offset{0};
};

}  // namespace OrvaneEngine
