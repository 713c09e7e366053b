/*
 * Holds one shared set of tables that finds a type's description by C++ type, full name or simple
 * name. TypeRegistry::Add takes ownership of a description, files it by type and passes it to
 * Rename, so first naming and later renaming take the same path through Unindex and Index. Lookups
 * of methods and fields start at the type itself and climb the chain of registered bases. The
 * tables have no lock.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/ComponentType.h"

namespace engine {
namespace {

// Only `types` owns the descriptions; the other tables borrow pointers into it. Each description
// sits in its own heap block, so growth of the vector leaves those pointers valid.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<const ComponentType*> components;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, TypeInfo*, std::less<>> byFullName;
    std::map<std::string, TypeInfo*, std::less<>> bySimpleName;
};

// Built on first call, so types can be added during static initialization, whatever order the
// source files are initialized in.
Registry& R() {
    static Registry r;
    return r;
}

// A repeated full name goes to the latest type, a repeated simple name stays with the first. After
// "A.Foo" and then "B.Foo", looking up "Foo" gives A.Foo.
void Index(TypeInfo& type) {
    Registry& r = R();
    r.byFullName[type.fullName] = &type;
    r.bySimpleName.try_emplace(type.simpleName, &type);
}

// Must run while the type still has its old names. An entry is erased only if it points to this
// type, since another type may hold the same name.
void Unindex(TypeInfo& type) {
    Registry& r = R();
    if (auto it = r.byFullName.find(type.fullName); it != r.byFullName.end() && it->second == &type) r.byFullName.erase(it);
    if (auto it = r.bySimpleName.find(type.simpleName); it != r.bySimpleName.end() && it->second == &type) {
        r.bySimpleName.erase(it);
    }
}

}  // namespace

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (auto it = t->methods.find(name); it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

// `object` is moved one base up at each step, so it fits the returned field's `read`. It is
// changed even when no field is found, so callers should pass a copy if they need the original
// pointer.
const FieldInfo* TypeInfo::FindField(std::string_view name, void*& object) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& field : t->fields)
            if (field.name == name) return &field;
        if (!t->base) break;
        object = t->toBase(object);
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type, std::string fullName) {
    Registry& r = R();
    TypeInfo& t = *type;
    if (auto* component = dynamic_cast<ComponentType*>(&t)) {
        // The index is the component's position in the list Components() returns, so it is taken
        // before the push.
        component->index = r.components.size();
        r.components.push_back(component);
    }
    r.byType[t.typeIndex] = &t;
    r.types.push_back(std::move(type));
    Rename(t, std::move(fullName));
    return t;
}

void TypeRegistry::Rename(TypeInfo& type, std::string fullName) {
    Unindex(type);
    // For "engine.Rigidbody" the last dot is at 6, so the simple name starts at 7: "Rigidbody". A
    // name with no dot is its own simple name.
    const auto dot = fullName.rfind('.');
    type.simpleName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    type.fullName = std::move(fullName);
    Index(type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = R();
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
    if (auto it = r.bySimpleName.find(name); it != r.bySimpleName.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) {
    const TypeInfo* type = Find(name);
    return type && type->IsComponent() ? static_cast<const ComponentType*>(type) : nullptr;
}

std::vector<const ComponentType*> TypeRegistry::Components() { return R().components; }

std::string TypeRegistry::NameOf(const std::type_info& info) {
    int status = 0;
    // The buffer comes from malloc, hence the free below, which accepts null. If demangling fails,
    // the raw type name is used.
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
