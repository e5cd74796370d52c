// Bases for components of which there is one.
#pragma once

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace OrvaneEngine {

/// Derive T from SingletonComponent<T>. The one T outlives every scene; any other destroys its own node.
template <class T>
class SingletonComponent : public engine::Component {
public:
    /// Found in the scene, or made on a node of its own.
    static engine::Ref<T> Instance() {
        if (!*_instance) *_instance = engine::FindFirst<T>();
        if (!*_instance) engine::Node::Create("_Singleton_" + engine::NameOf(typeid(T)))->template Add<T>();
        return *_instance;
    }

protected:
    void OnCreated() override {
        if (*_instance || engine::FindAll<T>().size() > 1) return Self()->DestroyNow();
        *_instance = static_cast<T*>(this);
        Self()->KeepAcrossScenes();
    }

private:
    static inline engine::Global<engine::Ref<T>> _instance;
};

/// Derive T from UpdateBehaviour<T>. A new T replaces the one that was there.
template <class T>
class UpdateBehaviour : public engine::Component {
protected:
    void OnCreated() override {
        const engine::Ref<T> old = engine::FindFirst<T>();
        if (!old || old.Get() == this) return engine::Log::Warning("new instance");
        engine::Log::Warning("the old instance <{}> will be destoryed", engine::NameOf(typeid(T)));
        old->Destroy();
    }
};

}  // namespace OrvaneEngine
