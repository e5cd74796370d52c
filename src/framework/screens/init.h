#pragma once

#include <string>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace OrvaneEngine {

/// The screen that sets this device's place on the event service and keeps it in "init.json" in the cache folder.
/// The event core reads that place once, so the screen counts only when it comes before the core's first use.
class INIT : public engine::Component {
public:
    /// Its entries are the members of Role.
    engine::Ref<engine::Dropdown> _role;
    /// The parent of each is a row: a server shows the first, a client the second.
    engine::Ref<engine::Text> _selfIP;
    engine::Ref<engine::InputField> _hostIP;
    engine::Ref<engine::InputField> _hostPort;
    engine::Ref<engine::Button> _btnOK;
    /// Follows the OK button.
    std::string next_scene;

protected:
    void OnStart() override;

private:
    void ShowRows(int role);
    void Accept();
};

}  // namespace OrvaneEngine
