#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;
class Transform;

// A 3D model as loaded from a file: its node tree, meshes (one sub-mesh per part drawn with its own material)
// and skins. Instantiating it builds the node tree as game objects, sharing the meshes and materials.
class Model : public Object {
public:
    struct Node {
        std::string name;
        std::vector<int> children;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale = Vector3::one();
        int mesh = -1;
        int skin = -1;
    };
    struct ModelMesh {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  // one per sub-mesh
    };
    // The nodes whose transforms are the bones, in the order of the bone indices of the vertices.
    struct Skin {
        std::vector<int> joints;
    };

    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<Skin> skins;

    // Each root node becomes a child of `parent`, with its subtree: a mesh node gets a MeshFilter and a
    // MeshRenderer, or a SkinnedMeshRenderer whose bones are the skin's node objects.
    void InstantiateUnder(Transform& parent) const;
};

}  // namespace engine
