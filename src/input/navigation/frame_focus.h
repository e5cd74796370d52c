#pragma once

#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace input {

/// A highlight frame around its node. It exists, hidden, from the component's first frame on.
class FrameFocus : public engine::Component {
public:
    engine::Template _frame_template;

    bool Show() const { return _go && _go->Active(); }
    void Show(bool shown);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Node> _go;
};

}  // namespace input
