#pragma once

#include "engine/assets/bundle.h"
#include "engine/engine.h"
#include "shell/developer/http_download.h"

/// Tries a content download on a device: fetches a scene file into the data folder, then loads its scene.
/// The right arrow starts it too.
class AB_Controller : public engine::Component {
public:
    /// The file's name without ".scene", which is also its scene's.
    std::string _Scene_Name;
    std::string url = "http://127.0.0.1:2015/OTT_BUILD_CUBE.scene";
    engine::Ref<engine::Text> Done_Text;
    engine::Ref<engine::Text> lujing_text;  // shows the path

    /// Ignored while a download runs.
    void StartDownLoad();
    void PauseDownLoad() { downloader_.Close(); }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void LoadScene();

    std::shared_ptr<engine::Bundle> bundle_;
    /// Set by the downloader's thread, so it has to outlive the downloader.
    std::atomic<bool> isDone = false;
    HttpDownLoad downloader_;
};
