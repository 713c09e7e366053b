#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Child lookup, panel show and hide, and get-or-add-component for scene objects, transforms and components.
class OndraExtentionMethod {
public:
    // The first transform named `childName` among `obj` and its active descendants, depth first in child
    // order; a warning and nullptr when there is none.
    static engine::Transform* FindChildTransform(const engine::GameObject& obj, std::string_view childName);
    static engine::Transform* FindChildTransform(const engine::Component& obj, std::string_view childName) {
        return FindChildTransform(*obj.gameObject(), childName);
    }

    // Through a canvas group on `t` (added when missing): shown and usable with `on_off`, else invisible and
    // letting touches through; the object stays active when `on_off` or `active`.
    static void PanelAppearance(engine::GameObject& t, bool on_off, bool active);
    static void PanelAppearance(const engine::Component& t, bool on_off, bool active) {
        PanelAppearance(*t.gameObject(), on_off, active);
    }

    // The T on the object of `t` (a scene object, a transform or any component), added when missing.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& t) {
        if (T* found = t.GetComponent<T>()) return found;
        return t.AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(const engine::Component& t) {
        return GetOrAddComponent<T>(*t.gameObject());
    }

    // GetOrAddComponent on the child FindChildTransform finds under `t`'s object; nullptr without one.
    template <class T, class Owner>
    static T* GetOrAddComponentInChildren(Owner& t, std::string_view childName) {
        engine::Transform* child = FindChildTransform(t, childName);
        return child ? GetOrAddComponent<T>(*child) : nullptr;
    }
};
