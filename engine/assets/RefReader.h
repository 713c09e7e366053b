/*
 * Reads Ref<T> fields from JSON. Asset and address references are loaded at once, while references
 * to objects of the same file are deferred through the ReadContext and converted to T when
 * RunDeferred runs. Whatever cannot be found or does not fit T ends in context.Fail with the path
 * of the field.
 */
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/Addressables.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {

// What an object or component of the file gives a Ref<T> field: the object, its transform, or its (first)
// component of type T.
template <class T>
T* ConvertReference(Object* found, ReadContext& context) {
    const std::string wanted = TypeRegistry::NameOf(typeid(T));
    auto* object = dynamic_cast<GameObject*>(found);
    auto* component = dynamic_cast<Component*>(found);
    if constexpr (std::is_same_v<T, GameObject>) {
        return object ? object : component->gameObject();
    } else {
        // Covers an exact match as well as any base class or interface of the object found.
        if (T* direct = dynamic_cast<T*>(found)) return direct;
        if (component && !object) {
            // Any component can stand for the Transform of its game object; for other types a
            // component that is not a T is an error.
            if constexpr (std::is_same_v<T, Transform>) return component->transform();
            context.Fail("the component referred to is a " + component->type().simpleName + ", not a " + wanted);
        }
        // GetComponent is tried for component types and for types outside the Object hierarchy,
        // such as interfaces. Other Object types, assets for instance, cannot sit on a game object
        // and go straight to the error.
        if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>) {
            if (T* onObject = object->template GetComponent<T>()) return onObject;
        }
        context.Fail("the object \"" + object->name + "\" has no " + wanted);
    }
}

// {"asset": resource path} through Resources, {"address": key} through Addressables (holding the asset for
// the rest of the run).
template <class T>
T* LoadReferencedAsset(const nlohmann::json& value, ReadContext& context) {
    if constexpr (std::is_base_of_v<Object, T>) {
        if (auto path = value.find("asset"); path != value.end()) {
            if (!path->is_string()) context.Fail("\"asset\" is a resource path");
            // Load gives an empty Ref for a missing file, which becomes an error at this field.
            // The raw pointer stays valid because the Resources cache keeps the asset.
            T* asset = Resources::Load<T>(path->get<std::string>()).get();
            if (!asset) context.Fail("no resource \"" + path->get<std::string>() + "\"");
            return asset;
        }
        // Needs no check against end(): Read calls this only when one of the two members is
        // present, and "asset" was ruled out above.
        auto key = value.find("address");
        if (!key->is_string()) context.Fail("\"address\" is an addressable key");
        auto handle = Addressables::LoadAssetAsync<T>(key->get<std::string>());
        // Blocks until the load ends, so status and result are final below.
        handle.WaitForCompletion();
        if (handle.Status() != AsyncOperationStatus::Succeeded) context.Fail(handle.OperationException());
        return handle.Result();
    } else {
        context.Fail("only engine objects can be loaded as assets");
    }
}

}  // namespace detail

template <class T>
struct FieldReader<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& value, ReadContext& context) {
        // Emptied first, so the field is empty for null and until a deferred reference is
        // resolved.
        out.reset();
        if (value.is_null()) return;
        if (!value.is_object() || value.size() != 1)
            context.Fail("expected null, {\"ref\": id}, {\"path\": path}, {\"asset\": path} or {\"address\": key}");
        if (value.contains("asset") || value.contains("address")) {
            out = detail::LoadReferencedAsset<T>(value, context);
            return;
        }
        // Objects of the file may come later in it: resolved once the whole tree exists.
        context.Defer([&out, reference = value](ReadContext& later) {
            // Writes through a reference to the field, so the object holding the Ref must not move
            // or die before RunDeferred. The JSON value is captured as a copy and need not outlive
            // the read.
            out = detail::ConvertReference<T>(TemplateReader::Of(later).Resolve(reference, later), later);
        });
    }
};

}  // namespace engine
