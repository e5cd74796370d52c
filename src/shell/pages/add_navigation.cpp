/*
 * Moves the focus from a control to a neighbour set by hand when an arrow key goes down. On each
 * update it checks that its own node is the hovered one, then takes the first arrow that is free,
 * has a neighbour and was just pressed, and passes that neighbour to the overlay's hub.
 */
#include "shell/pages/add_navigation.h"

#include "engine/engine.h"
#include "shell/pages/navigator_stacker.h"

namespace RootScene {

using namespace engine;

COMPONENT(AddNavigation, Component) {
    FIELD(mode);
    OPTIONAL_FIELD(up);
    OPTIONAL_FIELD(down);
    OPTIONAL_FIELD(left);
    OPTIONAL_FIELD(right);
}

void AddNavigation::OnUpdate() {
    using Hub = input::MultiInputHelper;
    const Ref<EventSystem> events = EventSystem::Current();
    if (!events || events->Hovered() != Self()) return;

    const struct {
        const char* name;
        Hub::Keys keys;
        Ref<Node> neighbour;
        NavigationMode free_in;
    } ways[] = {{"up", Hub::UP_KEYS, up, NavigationMode::Horizontal},
                {"down", Hub::DOWN_KEYS, down, NavigationMode::Horizontal},
                {"right", Hub::RIGHT_KEYS, right, NavigationMode::Vertical},
                {"left", Hub::LEFT_KEYS, left, NavigationMode::Vertical}};
    for (const auto& way : ways) {
        // Horizontal frees up and down, Vertical frees left and right, and None frees all four.
        // Automatic and Explicit match no entry, so they free nothing.
        const bool free = mode == NavigationMode::None || mode == way.free_in;
        if (!free || !way.neighbour || !Hub::GetKeyDown(way.keys)) continue;
        Log::Debug("{}:{}", way.name, Self()->name);
        return OverlayHub()->SetPos(way.neighbour, true);
    }
}

}  // namespace RootScene
