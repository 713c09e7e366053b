/*
 * Builds game objects from JSON in two phases. ReadObject first makes the tree recursively and
 * gathers ids; the work queued with Defer runs afterwards, so a reference may point to an object
 * that comes later in the file. ReadTemplate makes one asset tree, while ReadScene makes root
 * objects that stay inactive until the end and then wake together. Both store their reader as the
 * context's owner, which is how Of and Resolve reach its roots and ids. If anything throws, the
 * roots made so far are destroyed and the exception goes on to the caller.
 */
#include "engine/assets/TemplateReader.h"


#include "engine/assets/FieldReader.h"
#include "engine/assets/ObjectReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// A static inside the function exists from the first call, so a module can register a reader
// during static initialization in whatever order that runs. The map is sorted, so extra members
// are read in order of name, not of registration or of their place in the JSON.
std::map<std::string, TemplateReader::ObjectMemberReader, std::less<>>& ObjectMembers() {
    static std::map<std::string, TemplateReader::ObjectMemberReader, std::less<>> readers;
    return readers;
}

std::map<std::string, TemplateReader::SceneMemberReader, std::less<>>& SceneMembers() {
    static std::map<std::string, TemplateReader::SceneMemberReader, std::less<>> readers;
    return readers;
}

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) Object::DestroyImmediate(root);
}

}  // namespace

// Registering a name again replaces its earlier reader.
void TemplateReader::AddObjectMember(std::string name, ObjectMemberReader reader) {
    ObjectMembers().insert_or_assign(std::move(name), std::move(reader));
}

void TemplateReader::AddSceneMember(std::string name, SceneMemberReader reader) {
    SceneMembers().insert_or_assign(std::move(name), std::move(reader));
}

GameObject* TemplateReader::ReadTemplate(const std::filesystem::path& file) {
    return ReadTemplate(ParseJsonFile(file), file.string());
}

GameObject* TemplateReader::ReadTemplate(const nlohmann::json& root, const std::string& fileName) {
    // A new reader for each call keeps ids local to one file. The flag true selects asset mode,
    // which decides how the root is created and how paths are resolved.
    TemplateReader reader(true);
    ReadContext context(fileName);
    context.owner = &reader;
    try {
        reader.ReadObject(root, nullptr, context);
        // Must come after the whole tree is built, since deferred work looks up ids and paths in
        // it, and inside the try, since it can fail too.
        context.RunDeferred();
    } catch (...) {
        DestroyAll(reader.roots_);
        throw;
    }
    // ReadObject with a null parent adds exactly one root, so front() exists here.
    return reader.roots_.front();
}

std::vector<GameObject*> TemplateReader::ReadScene(const std::filesystem::path& file) {
    return ReadScene(ParseJsonFile(file), file.string());
}

std::vector<GameObject*> TemplateReader::ReadScene(const nlohmann::json& root, const std::string& fileName) {
    TemplateReader reader(false);
    ReadContext context(fileName);
    context.owner = &reader;
    // active[i] belongs to roots_[i]: each pass of the loop adds one flag and then one root, and
    // ActivateTogether gets the two lists side by side.
    std::vector<bool> active;
    try {
        CheckMembers(root, {"name", "objects"}, context,
                     [](const std::string& name) { return SceneMembers().contains(name); });
        auto objects = root.find("objects");
        if (objects != root.end()) {
            ReadContext::Member member(context, "objects");
            if (!objects->is_array()) context.Fail("expected an array of objects");
            for (std::size_t i = 0; i < objects->size(); ++i) {
                ReadContext::Index index(context, i);
                active.push_back(Member((*objects)[i], "active", true, context));
                reader.ReadObject((*objects)[i], nullptr, context);
            }
        }
        // References are set and components checked while the roots are still inactive. The scene
        // members follow, so their readers find the objects complete.
        context.RunDeferred();
        for (const auto& [memberName, read] : SceneMembers()) {
            if (auto member = root.find(memberName); member != root.end()) {
                ReadContext::Member scope(context, memberName);
                read(*member, context);
            }
        }
    } catch (...) {
        DestroyAll(reader.roots_);
        throw;
    }
    // Built inactive so no component woke with its fields unset; now the whole scene wakes.
    GameObject::ActivateTogether(reader.roots_, active);
    return reader.roots_;
}

GameObject* TemplateReader::ReadObject(const nlohmann::json& value, Transform* parent, ReadContext& context) {
    CheckMembers(value, {"name", "id", "active", "tag", "layer", "transform", "components", "children"}, context,
                 [](const std::string& name) { return ObjectMembers().contains(name); });
    // In a template file Car.json a root without a name becomes "Car"; a child or a scene object
    // without one becomes "GameObject". A name written as "" takes the file's stem wherever it
    // stands.
    std::string name = Member<std::string>(value, "name", parent || !asset_ ? "GameObject" : "", context);
    if (name.empty()) name = std::filesystem::path(context.file()).stem().string();

    GameObject* object = nullptr;
    if (parent) {
        object = GameObject::Create(name, parent);
    } else {
        object = asset_ ? GameObject::CreateAsset(name) : GameObject::Create(name);
        // Listed at once, before a later step can throw, so that the caller's catch block finds
        // the object and destroys it.
        roots_.push_back(object);
        if (!asset_) object->SetActive(false);
    }
    // Children and template roots take their own flag now. For a scene root the flag is left alone
    // here; ReadScene has read it and applies it at the end.
    if (parent || asset_) object->SetActive(Member(value, "active", true, context));

    AddId(value, *object, context);
    if (auto tag = value.find("tag"); tag != value.end()) {
        ReadContext::Member member(context, "tag");
        std::string text;
        ReadValue(text, *tag, context);
        if (!Tags::Exists(text)) context.Fail("unknown tag \"" + text + "\"");
        object->SetTag(text);
    }
    if (auto layer = value.find("layer"); layer != value.end()) {
        ReadContext::Member member(context, "layer");
        if (layer->is_string()) {
            // An unknown name comes back negative, which the next line turns into an error.
            object->layer = LayerMask::NameToLayer(layer->get<std::string>());
            if (object->layer < 0) context.Fail("unknown layer \"" + layer->get<std::string>() + "\"");
        } else {
            ReadValue(object->layer, *layer, context);
            if (object->layer < 0 || object->layer > 31) context.Fail("a layer is 0..31");
        }
    }
    if (auto components = value.find("components"); components != value.end()) {
        ReadContext::Member member(context, "components");
        if (!components->is_array()) context.Fail("expected an array of components");
        for (std::size_t i = 0; i < components->size(); ++i) {
            ReadContext::Index index(context, i);
            ReadComponent((*components)[i], *object, context);
        }
    }
    // The steps follow the order of this code, not the order of the members in the JSON.
    for (const auto& [memberName, reader] : ObjectMembers()) {
        if (auto member = value.find(memberName); member != value.end()) {
            ReadContext::Member scope(context, memberName);
            reader(*member, *object, context);
        }
    }
    // After the components: one of them may be a Transform of its own kind that replaces the plain one.
    if (auto transform = value.find("transform"); transform != value.end()) {
        ReadContext::Member member(context, "transform");
        ReadTransform(*transform, *object->transform(), context);
    }
    if (auto children = value.find("children"); children != value.end()) {
        ReadContext::Member member(context, "children");
        if (!children->is_array()) context.Fail("expected an array of objects");
        for (std::size_t i = 0; i < children->size(); ++i) {
            ReadContext::Index index(context, i);
            // The transform is asked for again here instead of being kept from earlier, because
            // reading the components may have replaced it.
            ReadObject((*children)[i], object->transform(), context);
        }
    }
    return object;
}

void TemplateReader::ReadTransform(const nlohmann::json& value, Transform& transform, ReadContext& context) {
    CheckMembers(value, {"position", "rotation", "scale"}, context);
    // The current value serves as the default for each part, so a part left out of the JSON keeps
    // what the transform already has.
    transform.SetLocalPosition(Member(value, "position", transform.localPosition(), context));
    transform.SetLocalRotation(Member(value, "rotation", transform.localRotation(), context));
    transform.SetLocalScale(Member(value, "scale", transform.localScale(), context));
}

void TemplateReader::ReadComponent(const nlohmann::json& value, GameObject& object, ReadContext& context) {
    CheckMembers(value, {"type", "id", "enabled", "fields"}, context);
    auto typeName = value.find("type");
    if (typeName == value.end() || !typeName->is_string()) context.Fail("a component needs its \"type\" name");
    const std::string name = typeName->get<std::string>();
    const ComponentType* type = TypeRegistry::FindComponent(name);
    if (!type) {
        ReadContext::Member member(context, "type");
        context.Fail("unknown component type \"" + name + "\"");
    }
    // An entry of type Transform means the one the object already has, so content can give it an
    // id or fields without adding a second. The test is for that exact type; a derived transform
    // goes through AddComponent.
    Component* component = type->typeIndex == typeid(Transform) ? object.transform() : object.AddComponent(*type);
    if (!component) context.Fail("component type \"" + name + "\" cannot be created from content");
    AddId(value, *component, context);
    component->SetEnabled(Member(value, "enabled", component->enabled(), context));
    if (auto fields = value.find("fields"); fields != value.end()) {
        ReadContext::Member member(context, "fields");
        ObjectReader::ReadComponent(*component, *fields, context);
    }
    // The check waits for the deferred phase because fields that refer to other objects are not
    // set before then. A problem that names no field is reported on the component itself,
    // otherwise under "fields" and that field's name.
    context.Defer([component](ReadContext& later) {
        const std::optional<Component::ContentProblem> problem = component->CheckContent();
        if (!problem) return;
        if (problem->field.empty()) later.Fail(problem->problem);
        ReadContext::Member fields(later, "fields");
        ReadContext::Member field(later, problem->field);
        later.Fail(problem->problem);
    });
}

void TemplateReader::AddId(const nlohmann::json& value, Object& object, ReadContext& context) {
    auto id = value.find("id");
    if (id == value.end()) return;
    ReadContext::Member member(context, "id");
    if (!id->is_string() || id->get<std::string>().empty()) context.Fail("an id is a non-empty string");
    // Objects and components share one map, so a component cannot reuse an object's id either.
    if (!ids_.emplace(id->get<std::string>(), &object).second)
        context.Fail("the id \"" + id->get<std::string>() + "\" is used twice");
}

// A "ref" wins when both kinds are given. It may lead to a component, whereas a "path" leads to a
// game object. Since ids_ and roots_ must be complete, calls belong in the deferred phase.
Object* TemplateReader::Resolve(const nlohmann::json& reference, ReadContext& context) const {
    if (auto id = reference.find("ref"); id != reference.end()) {
        if (!id->is_string()) context.Fail("a \"ref\" is an id string");
        auto it = ids_.find(id->get<std::string>());
        if (it == ids_.end()) context.Fail("no object or component has the id \"" + id->get<std::string>() + "\"");
        return it->second;
    }
    auto pathValue = reference.find("path");
    if (pathValue == reference.end() || !pathValue->is_string()) context.Fail("expected {\"ref\": id} or {\"path\": path}");
    const std::string path = pathValue->get<std::string>();
    Transform* found = nullptr;
    if (asset_) {
        Transform* root = roots_.front()->transform();
        // In a template the path starts below the root, so the root's own name is not part of it;
        // "" and "." mean the root itself.
        found = path.empty() || path == "." ? root : root->Find(path);
    } else {
        // "Car/Wheel" splits into the root name "Car" and the rest "Wheel", from position 3 + 1. A
        // plain "Car" has no slash, so first is the whole path and the root itself is the answer.
        const std::string first = path.substr(0, path.find('/'));
        for (GameObject* root : roots_) {
            if (root->name != first) continue;
            found = first.size() == path.size() ? root->transform() : root->transform()->Find(path.substr(first.size() + 1));
            // Several roots may share a name; the search goes on until one of them has the rest of
            // the path.
            if (found) break;
        }
    }
    if (!found) context.Fail("no object at the path \"" + path + "\"");
    return found->gameObject();
}

const TemplateReader& TemplateReader::Of(ReadContext& context) {
    if (!context.owner) context.Fail("references to objects need a template or scene file");
    // The cast relies on owner holding a TemplateReader, as ReadTemplate and ReadScene set it.
    // That reader is a local of theirs, so the reference must not be kept after the read.
    return *static_cast<const TemplateReader*>(context.owner);
}

}  // namespace engine
