#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// dynamic_cast<T*>(component) without its cost (engine/core/ComponentCast.h).
template <class T>
T* ComponentCast(Component* component);

enum class HideFlags : unsigned {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// Base of every engine object: game objects, components and data assets.
class Object {
public:
    Object();
    // A copy is a new object with the same name and flags (inside Instantiate: the clone's own identity).
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    int GetInstanceID() const { return handle_->id; }
    detail::ObjectHandle* handle() const { return handle_; }
    // True once a destroy has taken effect: hooks stop at once, the memory goes at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    std::string name;
    HideFlags hideFlags = HideFlags::None;

    // Game objects and components: deferred to the end of the frame (after `delaySeconds` of game time when
    // given). Other objects are only marked destroyed; whoever owns them frees them.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
        Destroy(static_cast<Object*>(object.get()), delaySeconds);
    }
    // At once, hooks included. For tests and tools; never from inside the object's own hooks.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Components of type T on objects of the loaded scenes, in creation order; inactive objects only when
    // asked. Components being destroyed are left out.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Component* c : SceneComponents(includeInactive)) {
            if (T* t = ComponentCast<T>(c)) found.push_back(t);
        }
        return found;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : SceneComponents(includeInactive)) {
            if (T* t = ComponentCast<T>(c)) return t;
        }
        return nullptr;
    }

    // Deep copy of a game object (or of a component's game object, returning the copy's matching component),
    // with references inside the copied tree mapped onto the copy. Awake and OnEnable run once it is built.
    template <class T>
    static T* Instantiate(const T& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
        static_assert(std::is_base_of_v<Object, T>);
        return static_cast<T*>(InstantiateObject(original, parent, instantiateInWorldSpace, nullptr, nullptr));
    }
    template <class T>
    static T* Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Object, T>);
        return static_cast<T*>(InstantiateObject(original, parent, true, &position, &rotation));
    }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        handle_->destroyed = true;
    }
    bool destroyed_ = false;

private:
    friend class World;

    static std::vector<Component*> SceneComponents(bool includeInactive);
    static Object* InstantiateObject(const Object& original, Transform* parent, bool worldSpace,
                                     const Vector3* position, const Quaternion* rotation);

    detail::ObjectHandle* handle_;
};

inline void Destroy(Object* object, float delaySeconds = 0.0f) { Object::Destroy(object, delaySeconds); }

template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
    return Object::Instantiate(original, parent, instantiateInWorldSpace);
}

}  // namespace engine
