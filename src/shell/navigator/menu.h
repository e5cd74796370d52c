// What the lesson navigator needs of the overlay menu, and the inert objects that stand in when there is none.
#pragma once

#include <string>
#include <variant>

#include "engine/scene/reflection.h"

namespace Navigator {

/// What Set takes: a text, a click action, or the pause callback.
using Value = std::variant<std::monostate, std::string, engine::Callback<>, engine::Callback<bool>>;

/// One named object of the overlay.
class IMObject {
public:
    virtual ~IMObject() = default;

    /// Sets the text of a child, or adds a click action to it.
    virtual IMObject& Inject(const std::string& key, const Value& param) = 0;
    /// A child; with no name, the object itself.
    virtual engine::Ref<engine::Node> Get(const std::string& name) = 0;
    void Set(const std::string& key, const Value& value) { Inject(key, value); }
    /// Calls a method of the object's component by name: `Do("DoShowStar", {2})`.
    virtual IMObject& Do(const std::string& name, const engine::Arguments& args = {}) = 0;
};

class IMenu {
public:
    virtual ~IMenu() = default;

    /// Shows the object; null for an unknown name.
    virtual IMObject* Register(const std::string& name) = 0;
    virtual engine::Ref<engine::Node> Get(const std::string& name) = 0;
    virtual void Set(const std::string& key, const Value& value) = 0;
    virtual void Do(const std::string& name, engine::Callback<> cb) = 0;
    virtual void OnSceneChangeBegan(bool showloading) = 0;
    virtual void OnLoadLevelProgress(float progress) = 0;
    virtual void OnSceneChangeEnded() = 0;
    /// The scene or its content could not be had.
    virtual void OnSceneChangeFailed() = 0;
    virtual void BackSelection() = 0;
};

class EMObject final : public IMObject {
public:
    IMObject& Inject(const std::string&, const Value&) override { return *this; }
    engine::Ref<engine::Node> Get(const std::string&) override { return nullptr; }
    IMObject& Do(const std::string&, const engine::Arguments&) override { return *this; }
};

class EMenu final : public IMenu {
public:
    IMObject* Register(const std::string&) override { return nullptr; }
    engine::Ref<engine::Node> Get(const std::string&) override { return nullptr; }
    void Set(const std::string&, const Value&) override {}
    void Do(const std::string&, engine::Callback<>) override {}
    void OnSceneChangeBegan(bool) override { Refuse(); }
    void OnLoadLevelProgress(float) override { Refuse(); }
    void OnSceneChangeEnded() override { Refuse(); }
    void OnSceneChangeFailed() override { Refuse(); }
    void BackSelection() override {}

private:
    static void Refuse() { throw engine::Error("not implemented: a scene change needs the overlay menu"); }
};

}  // namespace Navigator
