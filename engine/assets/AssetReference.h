#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"

namespace engine {

// Names one addressable asset by its catalogue GUID (a key works too), optionally a sub-object of it
// (one sprite of an atlas). A plain value: loading and releasing go through Addressables.
struct AssetReference {
    std::string AssetGUID;
    std::string SubObjectName;

    AssetReference() = default;
    explicit AssetReference(std::string guid, std::string subObject = {})
        : AssetGUID(std::move(guid)), SubObjectName(std::move(subObject)) {}

    // What Addressables looks up: "guid" or "guid[sub]".
    std::string RuntimeKey() const { return SubObjectName.empty() ? AssetGUID : AssetGUID + "[" + SubObjectName + "]"; }
    bool RuntimeKeyIsValid() const { return !AssetGUID.empty(); }

    friend bool operator==(const AssetReference&, const AssetReference&) = default;
    friend auto operator<=>(const AssetReference&, const AssetReference&) = default;
};

// In JSON: "guid", or {"guid": "...", "subObject": "..."}; null or "" for none.
void from_json(const nlohmann::json& value, AssetReference& reference);
void to_json(nlohmann::json& value, const AssetReference& reference);

template <>
struct FieldReader<AssetReference> {
    static void Read(AssetReference& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine

template <>
struct std::hash<engine::AssetReference> {
    std::size_t operator()(const engine::AssetReference& r) const noexcept {
        return std::hash<std::string>()(r.RuntimeKey());
    }
};
