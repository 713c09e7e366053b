#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/frame/singletons/SingletonReset.h"

// A component of one scene: found in the scenes or created on first use as the first sibling of the scene's
// roots; not kept across scene loads, so the next scene finds or creates its own.
template <class T>
class MonoDestroySingleton : public engine::Component {
public:
    static T* Instance() {
        Prepare();
        std::lock_guard lock(locker);
        if (!instance || instance->IsDestroyed()) {
            if (T* found = engine::Object::FindObjectOfType<T>()) {
                instance = found;
            } else {
                engine::GameObject* object = engine::GameObject::Create(engine::ComponentType::Of<T>().simpleName);
                object->SetActive(false);
                instance = object->AddComponent<T>();
                object->transform()->SetAsFirstSibling();
                object->SetActive(true);
            }
        }
        return instance.get();
    }

protected:
    // For a manager that makes itself the instance when it initialises.
    static void SetInstance(T* component) {
        Prepare();
        std::lock_guard lock(locker);
        instance = component;
    }

private:
    static void Prepare() {
        SingletonReset::RegisterOnce<MonoDestroySingleton>([] { instance.reset(); });
    }

    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex locker;
};
