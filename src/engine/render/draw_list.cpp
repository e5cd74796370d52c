/*
 * Gathers the graphics that show and lets them draw into a list of quads. Collect walks the node
 * tree and carries transform, clip, alpha and depth down by value, so siblings do not affect each
 * other. CollectVisible sorts the result by depth, and DrawWorld gives each graphic a Painter with
 * its gathered state.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/video/video_stream.h"

namespace engine {
namespace {

Affine Covering(const Rect& area) { return Affine::From(area.min, 0, area.Size()); }

struct Layered {
    Depth depth;
    Visible visible;
};

void Collect(const Node& node, Visible state, Depth depth, std::vector<Layered>& out) {
    if (!node.Active()) return;
    state.to_screen = state.to_screen * node.ToParent();
    state.alpha *= node.alpha * node.pose.alpha;
    if (state.alpha <= 0) return;

    // A pass of its own, before the graphics are gathered: what Arrange changes in transform, clip
    // or depth then holds for the whole node and its children, whatever the order of components.
    for (const auto& component : node.OwnedComponents()) {
        const Visual* visual = component->Live() ? component->AsVisual() : nullptr;
        if (visual) visual->Arrange(state.to_screen, state.clip, depth);
    }
    if (state.to_screen.Determinant() == 0) return;
    for (const auto& component : node.OwnedComponents()) {
        Visual* visual = component->Live() ? component->AsVisual() : nullptr;
        if ((state.graphic = visual ? visual->AsGraphic() : nullptr)) out.push_back({depth, state});
    }
    for (const auto& child : node.OwnedChildren()) Collect(*child, state, depth, out);
}

}  // namespace

void Painter::Paint(const PicturePtr& picture, const Rect& area, Color color, const Rect& part) {
    const Affine placement = to_screen * Covering(area);
    color.a *= alpha;
    if (color.a <= 0 || placement.Bounds({{0, 0}, {1, 1}}).Intersection(clip).Empty()) return;
    list->push_back({.picture = picture, .placement = placement, .part = part, .color = color, .clip = clip});
}

void Painter::Paint(const VideoFrame& frame, const Rect& area) {
    // The serial tells apart two frames held at the same address when lists are compared.
    list->push_back(
        {.video = &frame, .video_serial = frame.serial, .placement = to_screen * Covering(area), .clip = clip});
}

// The inner transform applies first. The clip is passed on unchanged because it is in screen
// space.
Painter Painter::Within(const Affine& inner) const { return {list, to_screen * inner, clip, alpha, patient}; }

std::vector<Visible> CollectVisible() {
    std::vector<Layered> layered;
    for (const auto& top : World::Get().Root().OwnedChildren()) {
        Collect(*top, {nullptr, Camera::ToScreen(), kScreen, 1}, {}, layered);
    }
    // Stable, so that at equal depth parents stay behind their children and earlier siblings
    // behind later ones.
    std::ranges::stable_sort(layered, {}, &Layered::depth);
    std::vector<Visible> visible;
    visible.reserve(layered.size());
    for (const Layered& entry : layered) visible.push_back(entry.visible);
    return visible;
}

DrawList DrawWorld(bool patient) {
    DrawList list;
    for (const Visible& visible : CollectVisible()) {
        Painter painter{&list, visible.to_screen, visible.clip, visible.alpha, patient};
        Guard([&] { visible.graphic->Draw(painter); });
    }
    return list;
}

}  // namespace engine
