// CameraTrigger: runs one of the native library's camera tasks, reports its results and can show what the camera sees.
// There is one at a time. Without the library it only logs.
#pragma once

#include <string>

#include "engine/async/streams.h"
#include "engine/ui/image.h"
#include "framework/events/event_core.h"
#include "framework/recognition/camera_preview.h"
#include "framework/recognition/camera_results.h"

namespace OrvaneEngine::Camera {

// clang-format off
/// A member's name is the name of its task.
enum class CameraMode {
    NONE, CARD, CARDMULTI, DESKCARD, TANGRAM, PAINT, DESKCOUNT,
    DESKCARD_NEW, FuncZone, DeskPaint, Standby, DeskPaintCard, CARD3D,
};
ENUM(CameraMode, "NONE", "CARD", "CARDMULTI", "DESKCARD", "TANGRAM", "PAINT", "DESKCOUNT",
     "DESKCARD_NEW", "FuncZone", "DeskPaint", "Standby", "DeskPaintCard", "CARD3D")
// clang-format on

/// A changing picture that several graphics can show.
class Material : public engine::Component {
public:
    engine::Observable<engine::PicturePtr> mainTexture;
};

class CameraTrigger;

struct CameraResultTrigger {
    engine::Event<engine::Ref<CameraTrigger>, CameraResult> m_ResultEvent;
};

class CameraTrigger : public engine::Component {
public:
    static constexpr float kShortestDelay = 0.1f;

    CameraMode mode = CameraMode::CARD;
    std::string param;
    /// Starts the task by itself, that many seconds after the scene.
    bool ActiveOnLoad = true;
    float DelayTimeOnActive = 1;
    /// The task also starts the preview, whose frames go to `image` and to `material`.
    bool NeedPreview = false;
    engine::Ref<engine::Sprite> meshRenderer;
    engine::Ref<engine::Image> image;
    engine::Ref<Material> material;
    CameraResultTrigger m_cameraResultTrigger;

    /// Empty when there is none; the static calls that act on it then throw.
    static engine::Ref<CameraTrigger> Instance();
    /// Raised once in a run, with the first frame of a preview.
    static engine::Event<>& PreviewTrigger();

    static void ActiveTask(CameraMode cameraMode, const std::string& param, float delayTime = kShortestDelay);
    /// Replaces a task that is still waiting to start.
    void ActiveTaskWithDelay(CameraMode cameraMode, const std::string& param, float delayTime = kShortestDelay);
    /// At once; true when the library accepts the task.
    bool ActiveCameraTask(CameraMode cameraMode, const std::string& param);
    /// Asks the library for frames, without showing them.
    void ActivePreviewTask();
    static void SwitchNextCamera();
    /// From now on `meshRenderer` and `image` show the material's picture.
    void SetMaterial();

    /// Posts a result as if the library had recognised it.
    template <class T>
    static bool SimuResult(const T& t) {
        return Instance()->SimuData(t);
    }
    template <class T>
    bool SimuData(const T& t) {
        return Simulate(json::Value::Of(t));
    }

    struct Tangram {
        /// Throws without the library.
        static void SetParam(const std::string& param);
    };

    /// For the event core. It never takes the event.
    bool EventHandler(EventCore& sender, const EventCore::EventCoreArgs& args);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    static bool Simulate(json::Value result);
    void ActivateAfter(float seconds);
    void ShowFrame(const engine::PicturePtr& frame);
    void FreePreview();

    engine::ScopedRoutine activation_;
    CameraPreview preview_;
    bool isPreviewAlive = false;
};

}  // namespace OrvaneEngine::Camera
