#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace OTTUtils_1_0 {

/// One choice out of several. A click only reports the choice; the owner calls SetValue when it accepts it.
class RadioButtons : public engine::Component {
public:
    using RadioEvent = engine::Event<int>;

    /// Listeners that code adds before this component starts are dropped then, as are those of the buttons.
    RadioEvent _radioEventHandler;
    std::vector<engine::Ref<engine::Button>> _buttons;

    /// Makes every button but `a` interactable.
    void SetValue(int a);

protected:
    void OnStart() override;
};

}  // namespace OTTUtils_1_0
