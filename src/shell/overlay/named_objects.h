// The overlay's objects by name.
#pragma once

#include <map>
#include <string>

#include "shell/navigator/menu.h"

namespace RootScene {

class MObject final : public Navigator::IMObject {
public:
    explicit MObject(engine::Ref<engine::Node> root) : root_(root) {}

    MObject& Child(const std::string& name, engine::Ref<engine::Node> node);
    /// Registers descendants of the root, each under the last name of its path.
    MObject& Children(std::initializer_list<std::string_view> paths);

    IMObject& Inject(const std::string& key, const Navigator::Value& param) override;
    engine::Ref<engine::Node> Get(const std::string& name) override;
    IMObject& Do(const std::string& name, const engine::Arguments& args) override;

private:
    engine::Ref<engine::Node> root_;
    std::map<std::string, engine::Ref<engine::Node>> children_;
};

class NamedObjects {
public:
    /// Under the node's own name.
    MObject& Add(engine::Ref<engine::Node> root);

    /// Null for an unknown name.
    MObject* Find(const std::string& name);
    /// "object" or "object_child".
    engine::Ref<engine::Node> Get(const std::string& name);
    /// "object_child"; any other key is ignored.
    void Set(const std::string& key, const Navigator::Value& value);
    void HideAll();

private:
    std::map<std::string, MObject> objects_;
};

}  // namespace RootScene
