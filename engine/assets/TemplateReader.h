#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace engine {

class GameObject;
class Object;
class Transform;

// Builds object trees from JSON: templates (instantiated later) and scenes. One object is
//   { "name": "Car", "id": "car", "active": true, "tag": "Player", "layer": 8 or "Vehicle",
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0] or [x, y, z, w], "scale": [1, 1, 1] },
//     "components": [ { "type": "BikeControl", "id": "bike", "enabled": true, "fields": { ... } } ],
//     "children": [ { ... } ] }
// Every member is optional but "type". A template file is one such object; a scene file is
// { "objects": [ ... ] }. Ids are unique in their file; field values follow engine/assets/Fields.h, where
// {"ref": id} names an object or component by id and {"path": "a/b"} an object by its child path (from the
// template root; in a scene the first name is a root object's).
//
// Modules above this one add object members of their own with AddObjectMember ("model": a model file whose
// node tree goes under the object); they are read after the components, before the children. Scene members
// (AddSceneMember: "renderSettings") are read once the objects are built; a reader changes nothing until its
// value has been read whole, so a failed file leaves nothing behind.
class TemplateReader {
public:
    using ObjectMemberReader = std::function<void(const nlohmann::json& value, GameObject& object, ReadContext& context)>;
    static void AddObjectMember(std::string name, ObjectMemberReader reader);
    using SceneMemberReader = std::function<void(const nlohmann::json& value, ReadContext& context)>;
    static void AddSceneMember(std::string name, SceneMemberReader reader);

    // Throws ContentError naming the file and the JSON path; nothing of a failed file stays behind.
    static GameObject* ReadTemplate(const std::filesystem::path& file);
    static GameObject* ReadTemplate(const nlohmann::json& root, const std::string& fileName);
    // Into the active scene; objects wake once the whole file is read and its references are set.
    static std::vector<GameObject*> ReadScene(const std::filesystem::path& file);
    static std::vector<GameObject*> ReadScene(const nlohmann::json& root, const std::string& fileName);

    // The object or component a {"ref"} or {"path"} reference leads to (for field readers, during RunDeferred).
    Object* Resolve(const nlohmann::json& reference, ReadContext& context) const;
    // The reader building the file that `context` reads; fails when the file holds no objects.
    static const TemplateReader& Of(ReadContext& context);

private:
    explicit TemplateReader(bool asset) : asset_(asset) {}

    GameObject* ReadObject(const nlohmann::json& value, Transform* parent, ReadContext& context);
    void ReadTransform(const nlohmann::json& value, Transform& transform, ReadContext& context);
    void ReadComponent(const nlohmann::json& value, GameObject& object, ReadContext& context);
    void AddId(const nlohmann::json& value, Object& object, ReadContext& context);

    bool asset_;
    std::vector<GameObject*> roots_;
    std::map<std::string, Object*, std::less<>> ids_;
};

}  // namespace engine
