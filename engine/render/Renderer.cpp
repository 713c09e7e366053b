#include "engine/render/Renderer.h"

#include "engine/assets/Fields.h"
#include "engine/render/material/MaterialFile.h"

namespace engine {
namespace {

// What every renderer reads from content; its kinds register with it as their base.
template <class M>
FieldInfo Field(const char* name, M Renderer::*member) {
    return {name, [member](void* object, const nlohmann::json& value, ReadContext& context) {
                ReadValue(static_cast<Renderer*>(object)->*member, value, context);
            }};
}

const bool fieldsRegistered = FieldRegistry::Register(
    typeid(Renderer),
    TypeFields{"Renderer",
               {{"materials",
                 [](void* object, const nlohmann::json& value, ReadContext& context) {
                     std::vector<std::shared_ptr<Material>> materials;
                     ReadValue(materials, value, context);
                     static_cast<Renderer*>(object)->SetSharedMaterials(std::move(materials));
                 }},
                {"material",
                 [](void* object, const nlohmann::json& value, ReadContext& context) {
                     std::shared_ptr<Material> material;
                     ReadValue(material, value, context);
                     static_cast<Renderer*>(object)->SetSharedMaterial(std::move(material));
                 }},
                Field("shadowCastingMode", &Renderer::shadowCastingMode), Field("receiveShadows", &Renderer::receiveShadows),
                Field("sortingOrder", &Renderer::sortingOrder), Field("lightmapIndex", &Renderer::lightmapIndex),
                Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)}});

}  // namespace

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials({std::move(material)});
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!ownMaterials_) {
        for (auto& m : materials_) {
            if (m) {
                auto copy = std::make_shared<Material>(*m);
                copy->name = m->name + " (Instance)";
                m = std::move(copy);
            }
        }
        ownMaterials_ = true;
    }
    return materials_;
}

Material* Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    materials_ = {std::move(material)};
    ownMaterials_ = true;
}

}  // namespace engine
