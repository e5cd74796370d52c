// The mapper's self-check, for a developer's scene.
#pragma once

#include "engine/scene/component.h"

namespace json {

/// When it starts, reads sample texts, writes them again and logs the results. Partway it registers two mappers,
/// which stay for the rest of the run: from then on a 2D vector is written [y, x].
class Test : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace json
