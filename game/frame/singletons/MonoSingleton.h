#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/frame/singletons/SingletonReset.h"

// A component that lives for the whole run: found in the scenes or created on first use, kept across scene
// loads. Once an instance has been destroyed (application quit) Instance() returns none instead of creating.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        Prepare();
        if (bAppQuitting) {
            instance.reset();
            return nullptr;
        }
        std::lock_guard lock(locker);
        if (!instance || instance->IsDestroyed()) {
            std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
            if (found.size() >= 2) {
                // A duplicate is not reported: the first found serves as it is.
                instance = found.front();
                return found.front();
            }
            if (found.empty()) {
                instance = Create();
                instance->gameObject()->hideFlags = engine::HideFlags::None;
                engine::Object::DontDestroyOnLoad(instance->gameObject());
            } else {
                instance = found.front();
                engine::Object::DontDestroyOnLoad(found.front()->gameObject());
            }
        }
        instance->hideFlags = engine::HideFlags::None;
        return instance.get();
    }

    // The base's creation step; a derived type with its own Awake replaces it.
    void Awake() override { bAppQuitting = false; }
    void OnDestroy() override { bAppQuitting = true; }

private:
    // The object is built inactive so that the instance is known before the component's Awake runs.
    static T* Create() {
        engine::GameObject* object = engine::GameObject::Create(engine::ComponentType::Of<T>().fullName);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        instance = component;
        object->SetActive(true);
        return component;
    }

    static void Prepare() {
        SingletonReset::RegisterOnce<MonoSingleton>([] {
            instance.reset();
            bAppQuitting = false;
        });
    }

    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex locker;
    static inline bool bAppQuitting = false;
};
