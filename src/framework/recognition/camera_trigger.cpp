/*
 * Starts camera tasks in the native library, passes their results on and shows the preview. A task
 * starts through the timer of ActivateAfter or directly through ActiveCameraTask. Result texts
 * arrive as events in EventHandler, while OnUpdate polls for frames as long as isPreviewAlive is
 * set. One component holds s_instance; another created meanwhile destroys itself.
 */
#include "framework/recognition/camera_trigger.h"

#include "framework/native/native.h"
#include "framework/recognition/recognition.h"

namespace OrvaneEngine::Camera {

using namespace engine;

COMPONENT(Material, Component) {}

RECORD(CameraResultTrigger) { FIELD(m_ResultEvent); }

COMPONENT(CameraTrigger, Component) {
    FIELD(mode);
    FIELD(param);
    FIELD(ActiveOnLoad);
    FIELD(DelayTimeOnActive);
    FIELD(NeedPreview);
    OPTIONAL_FIELD(meshRenderer);
    OPTIONAL_FIELD(image);
    OPTIONAL_FIELD(material);
    OPTIONAL_FIELD(m_cameraResultTrigger);
    METHOD(ActiveTaskWithDelay);
    METHOD(ActiveCameraTask);
    METHOD(ActivePreviewTask);
    METHOD(SetMaterial);
}

namespace {

// Shared by all CameraTriggers, so PreviewTrigger is raised for the first frame of all, not for
// the first of each component.
struct State {
    Ref<CameraTrigger> s_instance;
    Event<> PreviewTrigger;
    bool isFirstPreview = true;
};
Global<State> state;

template <class Graphic>
void ShowOn(Ref<Graphic> graphic, Material& material) {
    if (graphic) material.mainTexture.Subscribe({graphic, [graphic](PicturePtr shown) { graphic->picture = shown; }});
}

}  // namespace

Ref<CameraTrigger> CameraTrigger::Instance() { return state->s_instance; }

Event<>& CameraTrigger::PreviewTrigger() { return state->PreviewTrigger; }

void CameraTrigger::ActiveTask(CameraMode cameraMode, const std::string& param, float delayTime) {
    // Needs an existing CameraTrigger: Instance() is null before the first is created.
    Instance()->ActiveTaskWithDelay(cameraMode, param, delayTime);
}

void CameraTrigger::ActiveTaskWithDelay(CameraMode cameraMode, const std::string& param, float delayTime) {
    mode = cameraMode;
    this->param = param;
    // The timer reads mode and param when it fires, so a change made before then still counts.
    ActivateAfter(std::max(kShortestDelay, delayTime));
}

bool CameraTrigger::ActiveCameraTask(CameraMode cameraMode, const std::string& param) {
    // The library takes the task by name; the enum value is the position in the list of names.
    const std::string task = EnumNames(cameraMode).at(static_cast<int>(cameraMode));
    try {
        const bool accepted = Native_setCameraTask(Recognition::OwnRole(), task.c_str(), param.data(),
                                                   static_cast<int32_t>(param.size()));
        // The preview is started even when the task was not accepted.
        if (NeedPreview) {
            Native_setPreviewTask();
            isPreviewAlive = true;
        }
        return accepted;
    } catch (const Native::LibraryNotFound& e) {
        // Only a missing library gives false; a library that lacks the entry throws EntryNotFound
        // to the caller.
        Log::Info("camera task {} faild {}", task, e.what());
        return false;
    }
}

void CameraTrigger::ActivePreviewTask() {
    try {
        Native_setPreviewTask();
    } catch (const Native::NotFound& e) {
        Log::Info("{}", e.what());
    }
}

void CameraTrigger::SwitchNextCamera() {
    try {
        Native_switchNextCamera();
    } catch (const Native::NotFound& e) {
        Log::Error("{}", e.what());
    }
}

void CameraTrigger::SetMaterial() {
    if (!material) return;
    ShowOn(meshRenderer, *material);
    ShowOn(image, *material);
}

void CameraTrigger::Tangram::SetParam(const std::string& param) { Native_setTangram(param.c_str()); }

bool CameraTrigger::EventHandler(EventCore&, const EventCore::EventCoreArgs& args) {
    const auto* text = std::any_cast<std::string>(&args.evt);
    // Microphone results come through the same events and are told apart by their prefix.
    if (text && !text->starts_with(Recognition::kMicPrefix)) {
        m_cameraResultTrigger.m_ResultEvent.Raise(this, CameraResult(*text));
    }
    // False even for a text used here, so the event is not claimed as SceneSwitcher claims its
    // requests.
    return false;
}

void CameraTrigger::OnCreated() {
    if (state->s_instance) {
        Log::Error("there is already another same commponent exist,this will be destory");
        // s_instance still names the first component, so OnDestroyed of this one will not stop the
        // camera.
        return DestroyNow();
    }
    state->s_instance = this;
}

void CameraTrigger::OnEnabled() { EventCore::Instance().UnShiftHandler(EventCore::HandlerOf(*this)); }

void CameraTrigger::OnStart() {
    if (!ActiveOnLoad) return Log::Info("auto active is false,camera will not be loaded");
    ActivateAfter(DelayTimeOnActive);
}

void CameraTrigger::OnUpdate() {
    if (!isPreviewAlive) return;
    try {
        if (const PicturePtr frame = preview_.Poll()) ShowFrame(frame);
    } catch (const Native::NotFound& e) {
        Log::Info("{}", e.what());
        // Ends the polling, or the same failure would be logged in every frame.
        FreePreview();
    }
}

void CameraTrigger::OnDisabled() {
    EventCore::Instance().ShiftHandler(EventCore::HandlerOf(*this));
    // A task still waiting for its delay will not start, and OnEnabled sets no new timer.
    activation_.Stop();
}

void CameraTrigger::OnDestroyed() {
    FreePreview();
    // Only the component that holds s_instance stops the camera.
    if (Instance().Get() != this) return;
    try {
        Native_setCameraTask(Recognition::OwnRole(), "NONE", nullptr, 0);
    } catch (const Native::LibraryNotFound& e) {
        Log::Info("set Camera None faild:{}", e.what());
    }
}

bool CameraTrigger::Simulate(json::Value result) {
    std::string text;
    try {
        text = json::JsonMapper::Instance().WriteText(result);
    } catch (const Error& e) {
        Log::Info("{}", e.what());
    }
    // The text is empty when writing failed, and "null" is what JSON writes for no value; neither
    // is posted.
    if (text.empty() || text == "null") {
        Log::Info("data null");
        return false;
    }
    Recognition::Post(text);
    return true;
}

void CameraTrigger::ActivateAfter(float seconds) {
    activation_ = After(seconds, [this] { ActiveCameraTask(mode, param); });
}

void CameraTrigger::ShowFrame(const PicturePtr& frame) {
    if (material) material->mainTexture.Set(frame);
    if (image) image->picture = frame;
    // Raised after the frame is in place, so listeners find the picture already shown.
    if (std::exchange(state->isFirstPreview, false)) PreviewTrigger().Raise();
}

void CameraTrigger::FreePreview() {
    // With the buffer gone, the next preview has to grow it again before a frame fits.
    preview_.FreeBuffer();
    isPreviewAlive = false;
}

}  // namespace OrvaneEngine::Camera
