// The two launchers: `littlesums --scene SceneLauncher` lists every built-in scene, and `SceneManager2` a lesson tree.
#pragma once

#include "engine/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "json/json_mapper.h"

namespace LssonInfo_1_0 {

/// The resource "kd.json.li".
struct LessonInfo {
    struct Section {
        std::string name;
        std::string guid;  // its scene
        std::vector<int> para;
        JSON_MEMBERS(name, guid, para)
    };
    struct Node {
        std::string name;
        std::vector<Node> children;
        std::vector<Section> lesson;
        JSON_MEMBERS(name, children, lesson)
    };

    std::string version;
    Node root;
    JSON_MEMBERS(version, root)
};

}  // namespace LssonInfo_1_0

namespace SceneManage_1_0 {

/// What both have: the build information, and a list of entries that can be searched and opened.
class Launcher : public engine::Component {
public:
    /// For the build information.
    engine::Ref<engine::Text> tx;
    /// Its first child is the template of the entries that replace it.
    engine::Ref<engine::Node> content;

    /// Shows only the entries that contain `text`.
    void Search(const std::string& text);
    void SearchBtn(engine::Ref<engine::InputField> input) { Search(input->text); }
    /// Opens the scene that is named after the text's last colon.
    void Go(engine::Ref<engine::Text> text);

protected:
    void Fill(const std::vector<std::string>& entries);
    void ShowBuildInfo();
};

/// It also names the last key pressed, to show what a remote sends.
class SceneLauncher : public Launcher {
public:
    engine::Ref<engine::Dropdown> dp;
    /// An option of `dp`, and where they go.
    engine::Template option;
    engine::Ref<engine::Node> options;
    engine::Ref<engine::Text> key_text;

    /// Opens the scene chosen in `dp`.
    void GotoScene();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int currentKey = engine::Key::Space;
};

}  // namespace SceneManage_1_0

namespace SceneManage_2_0 {

class SceneManager2 : public SceneManage_1_0::Launcher {
protected:
    void OnStart() override;
};

}  // namespace SceneManage_2_0
