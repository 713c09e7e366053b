#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/frame/singletons/SingletonReset.h"

// A simple scene component found by type; a missing one is created with an error logged, and a second one
// removes itself (the component, not its object) when it is created.
template <class T>
class SingletonSceneActor : public engine::Component {
public:
    static T* Instance() {
        Prepare();
        if (!instance || instance->IsDestroyed()) {
            if (T* found = engine::Object::FindObjectOfType<T>()) {
                instance = found;
            } else {
                const std::string& name = engine::ComponentType::Of<T>().fullName;
                engine::Log::Error(name + "is nothing");
                engine::GameObject* object = engine::GameObject::Create(name);
                object->SetActive(false);
                instance = object->AddComponent<T>();
                object->SetActive(true);
            }
        }
        return instance.get();
    }

    void Awake() override { CheckInstance(); }

protected:
    // True when this component is the instance; otherwise destroys this component and returns false.
    bool CheckInstance() {
        if (Instance() == this) return true;
        engine::Object::Destroy(this);
        return false;
    }

private:
    static void Prepare() {
        SingletonReset::RegisterOnce<SingletonSceneActor>([] { instance.reset(); });
    }

    static inline engine::Ref<T> instance;
};
