/*
 * Keeps the process-wide list of component types and finds them by name. Each type sits in the
 * list at the position its index gives, and two maps lead to it by full dotted name and by simple
 * name. Add appends the type and then names it through Rename, which takes out the old keys before
 * filing the new ones.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, ComponentType*, std::less<>> byFullName;
    std::map<std::string, ComponentType*, std::less<>> bySimpleName;
};

Registry& R() {
    static Registry r;
    return r;
}

// The two maps settle duplicates differently: a repeated full name goes to the latest type, a
// repeated simple name stays with the first.
void Index(ComponentType& type) {
    Registry& r = R();
    r.byFullName[type.fullName] = &type;
    r.bySimpleName.try_emplace(type.simpleName, &type);
}

void Unindex(ComponentType& type) {
    Registry& r = R();
    if (auto it = r.byFullName.find(type.fullName); it != r.byFullName.end() && it->second == &type) r.byFullName.erase(it);
    if (auto it = r.bySimpleName.find(type.simpleName); it != r.bySimpleName.end() && it->second == &type) {
        r.bySimpleName.erase(it);
    }
}

}  // namespace

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type, std::string fullName) {
    ComponentType& t = *type;
    // Read before the push, so the first type gets 0 and index equals its position.
    t.index = R().types.size();
    R().types.push_back(std::move(type));
    Rename(t, std::move(fullName));
    return t;
}

void ComponentRegistry::Rename(ComponentType& type, std::string fullName) {
    // Must run before the names change, since it looks the old keys up by them.
    Unindex(type);
    const auto dot = fullName.rfind('.');
    // "Game.UI.Panel" has its last dot at 7, giving "Panel"; a name without dots is its own simple
    // name.
    type.simpleName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    type.fullName = std::move(fullName);
    Index(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Registry& r = R();
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
    if (auto it = r.bySimpleName.find(name); it != r.bySimpleName.end()) return it->second;
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> all;
    for (const auto& t : R().types) all.push_back(t.get());
    return all;
}

std::string ComponentRegistry::NameOf(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.name();
    std::free(demangled);
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace engine
