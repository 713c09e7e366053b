#include <string>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/model/GltfReader.h"

namespace engine {
namespace {

// Models load by resource path ("Models/Bike"), and a template object's "model" member puts the model's node
// tree under that object.
const bool registered = [] {
    AssetLoaders::Register<Model>("Model", {".gltf", ".glb"}, [](const std::filesystem::path& file, std::string_view) {
        return GltfReader::Read(file);
    });
    TemplateReader::AddObjectMember("model", [](const nlohmann::json& value, GameObject& object, ReadContext& context) {
        if (!value.is_string()) context.Fail("\"model\" is the resource path of a glTF file");
        std::shared_ptr<Model> model = Resources::LoadShared<Model>(value.get<std::string>());
        if (!model) context.Fail("no model \"" + value.get<std::string>() + "\"");
        model->InstantiateUnder(*object.transform());
    });
    return true;
}();

}  // namespace
}  // namespace engine
