#include "shell/developer/launchers.h"

#include <map>

#include "engine/scene/scenes.h"
#include "framework/tools/resources.h"
#include "shell/developer/scene_loader.h"

using namespace engine;
using json::JsonMapper;

namespace SceneManage_1_0 {

COMPONENT(Launcher, Component) {
    FIELD(tx);
    FIELD(content);
    METHOD(Search);
    METHOD(SearchBtn);
    METHOD(Go);
}
COMPONENT(SceneLauncher, Launcher) {
    FIELD(dp);
    FIELD(option);
    FIELD(options);
    FIELD(key_text);
    METHOD(GotoScene);
}

namespace {

struct BuildScenes {
    std::string buildInfo;
    std::vector<std::string> paths;
    JSON_MEMBERS(buildInfo, paths)
};

std::string KeyName(int key) {
    static const std::map<int, std::string> kNames = {{Key::Backspace, "Backspace"},
                                                      {Key::Tab, "Tab"},
                                                      {Key::LineFeed, "LineFeed"},
                                                      {Key::Return, "Return"},
                                                      {Key::Escape, "Escape"},
                                                      {Key::Space, "Space"},
                                                      {Key::KeypadEnter, "KeypadEnter"},
                                                      {Key::Up, "Up"},
                                                      {Key::Down, "Down"},
                                                      {Key::Left, "Left"},
                                                      {Key::Right, "Right"},
                                                      {Key::PageUp, "PageUp"},
                                                      {Key::PageDown, "PageDown"},
                                                      {Key::Controller, "Controller"}};
    if (kNames.contains(key)) return kNames.at(key);
    return key > ' ' && key <= '~' ? std::string(1, static_cast<char>(std::toupper(key))) : std::to_string(key);
}

}  // namespace

void Launcher::Search(const std::string& text) {
    for (const auto& entry : content->Children()) {
        entry->SetActive(entry->GetBelow<Text>().text.find(text) != std::string::npos);
    }
}

void Launcher::Go(Ref<Text> text) { SceneLoader::TryLoad(text->text.substr(text->text.rfind(':') + 1)); }

void Launcher::Fill(const std::vector<std::string>& entries) {
    const Ref<Node> pattern = content->Child(0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Ref<Node> entry = pattern->Copy(content);
        entry->name = std::to_string(i);
        entry->GetBelow<Text>().Set(entries[i]);
    }
    pattern->DestroyNow();
}

void Launcher::ShowBuildInfo() {
    const auto buildDate = OrvaneEngine::Tools::loadStreamingAsset("build_scene_info.json");
    if (buildDate && !buildDate->empty()) tx->Set(JsonMapper::ToObject<BuildScenes>(*buildDate).buildInfo);
}

void SceneLauncher::OnStart() {
    Fill(Scenes::BuiltInNames());
    for (const std::string& path : BuildScenePaths()) {
        const Ref<Node> entry = option.Instantiate(options);
        entry->GetBelow<Text>().Set(path);
        dp->AddEntry(entry);
    }
    key_text->Set(KeyName(currentKey));
    ShowBuildInfo();
}

void SceneLauncher::GotoScene() { SceneLoader::TryLoad(dp->Entries().at(dp->value)->GetBelow<Text>().text); }

void SceneLauncher::OnUpdate() {
    for (int key = 0; key < Key::kCount; ++key) {
        if (!Input::KeyDown(key) || key == Key::MouseLeft || key == Key::MouseRight) continue;
        currentKey = key;
        Log::Info("Current Key is : {}", KeyName(currentKey));
        key_text->Set(KeyName(currentKey));
    }
    if (Input::KeyDown(Key::Escape)) dp->Close();
}

}  // namespace SceneManage_1_0

namespace SceneManage_2_0 {

using LssonInfo_1_0::LessonInfo;

COMPONENT(SceneManager2, SceneManage_1_0::Launcher) {}

namespace {

void ListLessons(const LessonInfo::Node& node, const std::string& prefix, std::vector<std::string>& list) {
    const std::string path = prefix + "/" + node.name;
    for (const auto& child : node.children) ListLessons(child, path, list);
    for (const auto& section : node.lesson) list.push_back(fmt::format("{}/{}:{}", path, section.name, section.guid));
}

}  // namespace

void SceneManager2::OnStart() {
    const auto tree = Resources::Load<TextAsset>("kd.json.li");
    if (!tree) throw Error("kd.json.li is missing: run scripts/build");
    std::vector<std::string> list;
    ListLessons(JsonMapper::ToObject<LessonInfo>(tree->text).root, "", list);
    Fill(list);
    ShowBuildInfo();
}

}  // namespace SceneManage_2_0
