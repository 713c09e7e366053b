/*
 * Builds a model's node tree as game objects under a given parent, in two passes: first the
 * transforms from the roots down, then the renderers. Between them, `made` maps node numbers to
 * the transforms created.
 */
#include "engine/render/model/Model.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void Model::InstantiateUnder(Transform& parent) const {
    // Entries stay null for nodes that no root leads to, and the second pass skips their meshes.
    std::vector<Transform*> made(nodes.size(), nullptr);
    // The lambda takes itself as an argument because it can't name itself to recurse. Recursion
    // ends since the reader gives each node at most one parent and roots none.
    auto build = [&](auto& self, int index, Transform* under) -> void {
        const Node& node = nodes[static_cast<std::size_t>(index)];
        GameObject* object = GameObject::Create(node.name, under);
        Transform* t = object->transform();
        t->SetLocalPosition(node.position);
        t->SetLocalRotation(node.rotation);
        t->SetLocalScale(node.scale);
        made[static_cast<std::size_t>(index)] = t;
        for (int child : node.children) self(self, child, t);
    };
    for (int root : roots) build(build, root, &parent);
    // Renderers once every node exists: a skin's bones may be anywhere in the tree.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (node.mesh < 0 || !made[i]) continue;
        const ModelMesh& mesh = meshes[static_cast<std::size_t>(node.mesh)];
        GameObject* object = made[i]->gameObject();
        if (node.skin >= 0) {
            auto* skinned = object->AddComponent<SkinnedMeshRenderer>();
            skinned->sharedMesh = mesh.mesh;
            for (int joint : skins[static_cast<std::size_t>(node.skin)].joints) {
                // Bones keep the order of the joint list, which the vertices' bone indices refer
                // to.
                skinned->bones.emplace_back(made[static_cast<std::size_t>(joint)]);
            }
            skinned->SetSharedMaterials(mesh.materials);
        } else {
            object->AddComponent<MeshFilter>()->SetSharedMesh(mesh.mesh);
            object->AddComponent<MeshRenderer>()->SetSharedMaterials(mesh.materials);
        }
    }
}

}  // namespace engine
