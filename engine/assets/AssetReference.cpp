/*
 * Converts asset references to and from JSON. Parse does the reading for both from_json and the
 * field reader and hands back a problem as text, so each caller raises it its own way: from_json
 * throws std::invalid_argument, the field reader fails through its context.
 */
#include "engine/assets/AssetReference.h"

namespace engine {

namespace {

// Empty text when the value has no reference form.
bool Parse(const nlohmann::json& value, AssetReference& reference, std::string& problem) {
    // Clears both members first, so a bare GUID string cannot keep an earlier sub-object.
    reference = AssetReference();
    if (value.is_null()) return true;
    if (value.is_string()) {
        reference.AssetGUID = value.get<std::string>();
        return true;
    }
    if (!value.is_object()) {
        problem = "expected a GUID string or {\"guid\": ..., \"subObject\": ...}";
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Tested before the name, so {"x": 1} is reported as not a string rather than as unknown.
        // An object without "guid" is accepted and leaves AssetGUID empty.
        if (!it->is_string()) {
            problem = "\"" + it.key() + "\" must be a string";
            return false;
        }
        if (it.key() == "guid") reference.AssetGUID = it->get<std::string>();
        else if (it.key() == "subObject") reference.SubObjectName = it->get<std::string>();
        else {
            problem = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

void from_json(const nlohmann::json& value, AssetReference& reference) {
    std::string problem;
    if (!Parse(value, reference, problem)) throw std::invalid_argument(problem);
}

void to_json(nlohmann::json& value, const AssetReference& reference) {
    if (reference.SubObjectName.empty()) {
        value = reference.AssetGUID;
    } else {
        value = nlohmann::json{{"guid", reference.AssetGUID}, {"subObject", reference.SubObjectName}};
    }
}

void FieldReader<AssetReference>::Read(AssetReference& out, const nlohmann::json& value, ReadContext& context) {
    std::string problem;
    if (!Parse(value, out, problem)) context.Fail(problem);
}

}  // namespace engine
