// Holds a place in the lesson table, and passes straight on.
#include "shell/navigator/navigator.h"

class TYCC_Controller : public engine::Component {
    void OnStart() override { Navigator::Next(); }
};

COMPONENT(TYCC_Controller, engine::Component) {}
