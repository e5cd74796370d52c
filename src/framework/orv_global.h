// OrvGlobal: keeps at most one object of each type for the whole run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/node.h"
#include "json/type.h"

namespace OrvaneEngine {

/// This device's place on the local event service.
struct InitParams {
    int role = 0;
    std::string host_ip = "0.0.0.0";
    int host_port = 0;
    JSON_MEMBERS(role, host_ip, host_port)
};

class OrvGlobal : public engine::Component {
public:
    engine::Event<> ApplicationQuitHandler;

    /// Made on first use. Only the first of a run counts: once that is destroyed there is none.
    static engine::Ref<OrvGlobal> getInstance();

    /// The object kept for T; on a miss, what `cb` makes, which is kept unless it is null.
    template <class T>
    static std::shared_ptr<T> getInstance(std::function<std::shared_ptr<T>()> cb = std::make_shared<T>) {
        const engine::Ref<OrvGlobal> global = getInstance();
        return global ? std::static_pointer_cast<T>(global->_getInstance(typeid(T), cb)) : nullptr;
    }
    /// Null removes the entry.
    template <class T>
    static void setInstance(std::shared_ptr<T> t) {
        if (const engine::Ref<OrvGlobal> global = getInstance()) global->_setInstance(typeid(T), std::move(t));
    }

protected:
    void OnCreated() override;
    void OnQuit() override;

private:
    std::shared_ptr<void> _getInstance(std::type_index type, const std::function<std::shared_ptr<void>()>& cb);
    void _setInstance(std::type_index type, std::shared_ptr<void> obj);

    std::map<std::type_index, std::shared_ptr<void>> _inst_dict;
};

}  // namespace OrvaneEngine
