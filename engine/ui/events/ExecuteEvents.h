#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Sends events to the handlers a game object's components implement.
class ExecuteEvents {
public:
    // The object's active and enabled components implementing Handler.
    template <class Handler>
    static std::vector<Handler*> HandlersOn(GameObject* target) {
        std::vector<Handler*> found;
        if (!target) return found;
        for (Component* c : target->components()) {
            auto* handler = dynamic_cast<Handler*>(c);
            if (handler && c->isActiveAndEnabled()) found.push_back(handler);
        }
        return found;
    }

    template <class Handler>
    static bool CanHandle(GameObject* target) {
        return !HandlersOn<Handler>(target).empty();
    }

    // Calls `call` on each handler of the object; false when it has none.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call call) {
        const std::vector<Handler*> handlers = HandlersOn<Handler>(target);
        for (Handler* h : handlers) call(*h);
        return !handlers.empty();
    }

    // The first object from `root` up through its parents that has a handler.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Sends to the first object up the hierarchy that handles it; returns that object or null.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* root, Call call) {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (handler) Execute<Handler>(handler, call);
        return handler;
    }
};

}  // namespace engine
