/*
 * Manages whether a renderer's materials are shared or its own. Materials stay shared until
 * material() or materials() is called, which copies them once; assigning shared ones again clears
 * the flag, so the next such call copies anew.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Fields.h"
#include "engine/render/material/MaterialFile.h"

namespace engine {

Renderer::MaterialSlots::MaterialSlots(const MaterialSlots& other) : list(other.list), own(other.own) {
    // Shared materials stay shared between the original renderer and its copy.
    if (!own) return;
    for (auto& m : list) {
        if (m) m = std::make_shared<Material>(*m);
    }
}

void Renderer::MaterialSlots::MakeOwn() {
    if (own) return;
    for (auto& m : list) {
        // Empty slots stay in place, so the later materials keep their sub-mesh index.
        if (m) {
            auto copy = std::make_shared<Material>(*m);
            copy->name = m->name + " (Instance)";
            m = std::move(copy);
        }
    }
    own = true;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.list = std::move(materials);
    materials_.own = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials({std::move(material)});
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    materials_.MakeOwn();
    return materials_.list;
}

Material* Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    materials_.list = {std::move(material)};
    // The material is taken without a copy, so later edits through material() reach every other
    // holder of it.
    materials_.own = true;
}

}  // namespace engine
