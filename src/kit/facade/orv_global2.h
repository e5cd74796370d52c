// OrvGlobal2: the facade through which a game reaches the shell by string keys. orv_global2_ott.h lists the keys.
// A failure behind a key is reported as a fault and never reaches the game.
#pragma once

#include <any>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace kit {

class IOrvGlobal2 {
public:
    virtual ~IOrvGlobal2() = default;

    virtual std::any OrvSet(const std::string& key, const std::any& value) = 0;
    virtual std::any OrvGet(const std::string& key) = 0;
    virtual std::any OrvDo(const std::string& key, const std::any& arg, engine::Callback<> cb) = 0;
};

/// One to a scene. The implementation is on its first child, or is made from `_prefab_global`.
class OrvGlobal2 : public engine::Component {
public:
    engine::Template _prefab_global;

    static engine::Ref<OrvGlobal2> GetInstance();

    static std::any OrvSet(const std::string& key, const std::any& value = {});
    static std::any OrvGet(const std::string& key);
    /// Empty when the key gives no T.
    template <class T>
    static T OrvGet(const std::string& key) {
        const std::any value = OrvGet(key);
        return value.type() == typeid(T) ? std::any_cast<T>(value) : T();
    }
    /// After a failure `cb` runs at once, so that the game goes on.
    static std::any OrvDo(const std::string& key, const std::any& arg = {}, engine::Callback<> cb = nullptr);

protected:
    void OnCreated() override;

private:
    engine::Ref<IOrvGlobal2> _global;
};

}  // namespace kit
