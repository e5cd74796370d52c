#include "shell/developer/ab_controller.h"

#include "engine/storage/paths.h"
#include "shell/navigator/navigator.h"

using namespace engine;

COMPONENT(AB_Controller, Component) {
    FIELD(_Scene_Name);
    FIELD(url);
    FIELD(Done_Text);
    FIELD(lujing_text);
    METHOD(StartDownLoad);
    METHOD(PauseDownLoad);
}

void AB_Controller::StartDownLoad() {
    if (downloader_.Running()) return;
    const std::string file_name = _Scene_Name + ".scene";
    Done_Text->Set(file_name + "保存的名称");
    Log::Error("{}", Done_Text->text);
    downloader_.DownLoad(url, Paths::Data(), file_name, [this](float) { isDone = downloader_.isDone(); });
    Log::Error("开始下载");
}

void AB_Controller::OnUpdate() {
    if (Input::KeyDown(Key::Right)) StartDownLoad();
    if (!isDone.exchange(false)) return;
    Done_Text->Set("好了");
    LoadScene();
}

void AB_Controller::LoadScene() {
    const std::string file = fmt::format("{}/{}.scene", Paths::Data(), _Scene_Name);
    lujing_text->Set(fmt::format("file://{}路径的名称", file));
    Log::Error("{}", lujing_text->text);
    bundle_ = Bundle::Open(file);
    Navigator::JumpToScene(_Scene_Name, false);
}

void AB_Controller::OnDisabled() {
    Log::Debug("OnDisable");
    PauseDownLoad();
}
