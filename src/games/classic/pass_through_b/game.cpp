// Holds a place in the lesson table, and passes straight on.
#include "shell/navigator/navigator.h"

class LPC_Controller : public engine::Component {
    void OnStart() override { Navigator::Next(); }
};

COMPONENT(LPC_Controller, engine::Component) {}
