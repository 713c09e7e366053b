#pragma once

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/frame/singletons/SingletonReset.h"

// A framework component that must be unique and lives for the whole run: two in the scenes are a
// configuration fault and throw; a missing one is created with an error logged.
template <class T>
class KTSingleton : public engine::Component {
public:
    static T* Instance() {
        Prepare();
        if (!_instance || _instance->IsDestroyed()) {
            std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
            if (found.size() >= 2) {
                throw std::logic_error(
                    fmt::format(fmt::runtime("多个同类单例【{0}】"), engine::ComponentType::Of<T>().fullName));
            }
            if (found.size() == 1) {
                _instance = found.front();
            } else {
                engine::Log::Error("没有的Instance仍然在呼叫？");
                engine::GameObject* object = engine::GameObject::Create(engine::ComponentType::Of<T>().simpleName);
                object->SetActive(false);
                _instance = object->AddComponent<T>();
                object->SetActive(true);
            }
            engine::Object::DontDestroyOnLoad(_instance->gameObject());
        }
        return _instance.get();
    }

    // The live instance or null, never a new one: for unsubscribing while the scenes are torn down at quit.
    static T* Existing() { return _instance && !_instance->IsDestroyed() ? _instance.get() : nullptr; }

private:
    static void Prepare() {
        SingletonReset::RegisterOnce<KTSingleton>([] { _instance.reset(); });
    }

    static inline engine::Ref<T> _instance;
};
