// What templates say of mesh renderers: the mesh comes from a generator or a model beside them, the
// materials are resource paths of .mat files.
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

SR_COMPONENT(MeshFilter)

namespace {

const bool meshRenderer = [] {
    detail::RegisterComponent<MeshRenderer>();
    return detail::RegisterFields<MeshRenderer>(
        "MeshRenderer",
        {detail::MakeField<MeshRenderer>("shadowCastingMode", &MeshRenderer::shadowCastingMode),
         detail::MakeField<MeshRenderer>("receiveShadows", &MeshRenderer::receiveShadows),
         {"materials", [](void* object, const nlohmann::json& value, ReadContext& context) {
              std::vector<std::string> paths;
              ReadValue(paths, value, context);
              std::vector<std::shared_ptr<Material>> materials;
              for (const std::string& path : paths) {
                  std::shared_ptr<Material> material = Resources::LoadShared<Material>(path);
                  if (!material) context.Fail("no material \"" + path + "\"");
                  materials.push_back(std::move(material));
              }
              static_cast<MeshRenderer*>(object)->SetSharedMaterials(std::move(materials));
          }}});
}();

}  // namespace

}  // namespace engine
