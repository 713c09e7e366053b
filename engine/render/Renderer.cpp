#include "engine/render/Renderer.h"

#include "engine/assets/Fields.h"
#include "engine/render/material/MaterialFile.h"

namespace engine {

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
