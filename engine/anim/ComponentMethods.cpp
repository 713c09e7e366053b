#include "engine/anim/ComponentMethods.h"

#include <map>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct TypeMethods {
    std::type_index type;
    bool (*isA)(const Component&);
    std::map<std::string, ComponentMethods::Call, std::less<>> methods;
};

std::vector<TypeMethods>& Table() {
    static std::vector<TypeMethods> table;
    return table;
}

// The component's own type first, then the registered types it derives from.
const ComponentMethods::Call* Find(const Component& component, std::string_view name) {
    const std::type_index own = component.type().typeIndex;
    const ComponentMethods::Call* inherited = nullptr;
    for (const TypeMethods& entry : Table()) {
        auto it = entry.methods.find(name);
        if (it == entry.methods.end()) continue;
        if (entry.type == own) return &it->second;
        if (!inherited && entry.isA(component)) inherited = &it->second;
    }
    return inherited;
}

}  // namespace

void ComponentMethods::Add(std::type_index type, bool (*isA)(const Component&), std::string name, Call call) {
    for (TypeMethods& entry : Table()) {
        if (entry.type == type) {
            entry.methods[std::move(name)] = std::move(call);
            return;
        }
    }
    TypeMethods entry{type, isA, {}};
    entry.methods.emplace(std::move(name), std::move(call));
    Table().push_back(std::move(entry));
}

bool ComponentMethods::Invoke(Component& component, std::string_view method, const AnimationEvent& argument) {
    if (const Call* call = Find(component, method)) {
        (*call)(component, argument);
        return true;
    }
    if (const ComponentType::Method* plain = component.type().FindMethod(method)) {
        (*plain)(component);
        return true;
    }
    return false;
}

bool ComponentMethods::SendMessage(GameObject& object, std::string_view method, const AnimationEvent& argument) {
    bool received = false;
    // A copy: a method may add or remove components (destruction is deferred, so the pointers stay valid).
    // Disabled components receive the call too.
    const std::vector<Component*> components = object.components();
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        received = Invoke(*c, method, argument) || received;
    }
    return received;
}

}  // namespace engine
