#pragma once

#include "shell/menu/root_scene.h"

namespace RootScene {

/// The QR login page. For as long as it shows it waits for a phone to confirm a fresh code, and then closes itself.
class RootSceneLogin : public engine::Component {
public:
    engine::Ref<engine::Image> qr;
    engine::Ref<NavigatorStacker> stacker;
    engine::Ref<RootScene> rootScene;

protected:
    void OnEnabled() override { polling = Run(LogIn()); }
    void OnDisabled() override { polling.Stop(); }

private:
    engine::Task<> LogIn();
    void Finish();

    engine::ScopedRoutine polling;
};

}  // namespace RootScene
