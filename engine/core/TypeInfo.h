#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class ReadContext;

// A field of a type as content names it, and how it is read into an object of the type (see
// engine/assets/FieldReader.h).
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
    bool required = false;  // content must give it; the others keep their defaults
};

// What a by-name call hands the method, for methods that take one of these (clip events, signals).
struct CallArgument {
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// What the program knows of one type: its names, its registered base, the fields content sets and the
// methods content and Invoke call by name. Component types know more (ComponentType).
class TypeInfo {
public:
    using Method = std::function<void(Component&, const CallArgument&)>;

    explicit TypeInfo(const std::type_info& info) : typeIndex(info) {}
    virtual ~TypeInfo() = default;

    std::string fullName;    // with namespace, dot-separated ("KT.MonoAssist")
    std::string simpleName;  // without namespace ("MonoAssist")
    std::type_index typeIndex;
    const TypeInfo* base = nullptr;          // a registered base whose fields and methods the type has too
    void* (*toBase)(void* object) = nullptr;  // this type's object seen as `base`
    bool described = false;                  // its fields were registered (possibly none)
    std::vector<FieldInfo> fields;
    std::map<std::string, Method, std::less<>> methods;
    void* (*newObject)() = nullptr;  // a default object, for fields that hold any subtype; null if not creatable
    void (*deleteObject)(void* object) = nullptr;

    virtual bool IsComponent() const { return false; }

    // The type's own method of that name, else its registered bases'.
    const Method* FindMethod(std::string_view name) const;
    // The field on the type or a registered base, with `object` moved to the declaring type.
    const FieldInfo* FindField(std::string_view name, void*& object) const;
    // This type is `other` or has it among its registered bases.
    bool IsA(const TypeInfo& other) const;

    template <class T>
    static TypeInfo& Of();
};

}  // namespace engine
