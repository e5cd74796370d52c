// A second listing of project_test.cpp's Twin, as a game folder copied as it is would make.
#include "engine/engine.h"

namespace pack::twin {

class Twin : public engine::Component {};
COMPONENT(Twin, engine::Component) {}

}  // namespace pack::twin
