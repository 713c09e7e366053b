/*
 * Turns a glTF file into a Model: tinygltf parses the bytes, then a Reader converts the parsed
 * data stage by stage, each stage building on the ones before. Numbers come through accessors,
 * whose span is checked against the buffer before the first element is read. Positions, normals,
 * rotations and matrices are mirrored in z on the way, and the triangle winding is swapped to
 * match. The ReadContext follows the current place in the file through nested scopes so that a
 * Fail can name it; the code after a Fail counts on it not returning.
 */
#include "engine/render/model/GltfReader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/assets/ReadContext.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/material/MaterialFile.h"

namespace engine {
namespace {

// glTF to our axes: z mirrored.
Vector3 Point(const float* v) { return {v[0], v[1], -v[2]}; }

// Changes the basis of a whole transform: s is its own inverse, so s * m * s takes mirrored input
// to mirrored output. Entries with exactly one index on z change sign: a translation of (1, 2, 3)
// becomes (1, 2, -3), while the z scale on the diagonal stays as it is.
Matrix4x4 Mirror(const Matrix4x4& m) {
    const Matrix4x4 s = Matrix4x4::Scale({1, 1, -1});
    return s * m * s;
}

// Holds the state of one conversion. Its caches are keyed by the indices of a single glTF file, so
// each file needs a fresh Reader, and the parsed file and the context must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, ReadContext& context) : gltf_(gltf), context_(context) {}

    // The order matters: ReadMesh looks materials up in materials_, ReadNodes checks mesh numbers
    // against model->meshes, and ReadSkins goes through the nodes to find the meshes that get its
    // bind poses.
    std::unique_ptr<Model> Read() {
        auto model = std::make_unique<Model>();
        {
            // The braces end this scope before "meshes" opens; without them a mesh error would be
            // placed under "materials".
            ReadContext::Member member(context_, "materials");
            for (std::size_t i = 0; i < gltf_.materials.size(); ++i) {
                ReadContext::Index index(context_, i);
                materials_.push_back(ReadMaterial(gltf_.materials[i]));
            }
        }
        {
            ReadContext::Member member(context_, "meshes");
            for (std::size_t i = 0; i < gltf_.meshes.size(); ++i) {
                ReadContext::Index index(context_, i);
                model->meshes.push_back(ReadMesh(gltf_.meshes[i]));
            }
        }
        ReadNodes(*model);
        ReadSkins(*model);
        return model;
    }

private:
    // The accessor's elements as floats (normalised integers scaled to 0..1), `components` per element;
    // every byte it reads is checked to lie inside its buffer.
    std::vector<float> Floats(int accessorIndex, int components, bool integers = false) {
        const tinygltf::Accessor& a = Accessor(accessorIndex);
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
            context_.Fail("expected " + std::to_string(components) + " components per element");
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // tinygltf gives -1 as the size of a type it doesn't know. Doubles have a valid size, but
        // Component has no case for them and would read half of one as an integer.
        if (size <= 0 || a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE) context_.Fail("unknown component type");
        // Plain integers pass only when the caller asks for them, as for JOINTS_0, whose values
        // are bone numbers and not fractions.
        if (!integers && a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !a.normalized)
            context_.Fail("expected floats or normalised integers");
        const std::uint8_t* data = Bytes(a, size * components);
        // This is the view's own stride, or the packed element size when the view states none, so
        // one loop serves both layouts. Positions interleaved with normals have a stride of 24 for
        // elements of 12 bytes.
        const std::size_t stride = static_cast<std::size_t>(a.ByteStride(gltf_.bufferViews[a.bufferView]));
        std::vector<float> out(a.count * static_cast<std::size_t>(components));
        for (std::size_t e = 0; e < a.count; ++e) {
            const std::uint8_t* element = data + e * stride;
            for (int c = 0; c < components; ++c) {
                out[e * components + c] = Component(element + c * size, a.componentType, a.normalized);
            }
        }
        return out;
    }

    // Decodes one component from raw bytes. Wider types are copied out with memcpy because nothing
    // here ensures that the address is aligned for them.
    static float Component(const std::uint8_t* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, sizeof f);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(*p);
                // Signed types have one more negative step than positive: -128 / 127 is about
                // -1.008 and is clamped to -1, while 127 gives exactly 1. The short case does the
                // same for -32768.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            // Unsigned ints, as used for indices, are read here and are not scaled, whatever
            // `normalized` says.
            default: {
                std::uint32_t v;
                std::memcpy(&v, p, sizeof v);
                return static_cast<float>(v);
            }
        }
    }

    // Reads vertex numbers that count from the primitive's own first vertex; ReadMesh adds the
    // offset into the joined mesh. The limit is therefore this primitive's vertex count: with 4
    // vertices, 3 passes and 4 fails. The accepted types are all unsigned, so there is no lower
    // limit to test.
    std::vector<int> Indices(int accessorIndex, int vertexCount) {
        const tinygltf::Accessor& a = Accessor(accessorIndex);
        if (a.type != TINYGLTF_TYPE_SCALAR) context_.Fail("indices are scalars");
        const int type = a.componentType;
        if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            context_.Fail("indices are unsigned bytes, shorts or ints");
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type));
        const std::uint8_t* data = Bytes(a, size);
        const std::size_t stride = static_cast<std::size_t>(a.ByteStride(gltf_.bufferViews[a.bufferView]));
        std::vector<int> out(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            const float v = Component(data + i * stride, type, false);
            if (v >= static_cast<float>(vertexCount)) context_.Fail("an index points past the vertices");
            out[i] = static_cast<int>(v);
        }
        return out;
    }

    // Callers index bufferViews with the result's bufferView and don't test it again, so that
    // check has to stay here. glTF allows an accessor without a view, but this reader refuses it.
    const tinygltf::Accessor& Accessor(int index) {
        if (index < 0 || index >= static_cast<int>(gltf_.accessors.size()))
            context_.Fail("no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) context_.Fail("sparse accessors are not read");
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf_.bufferViews.size()))
            context_.Fail("accessor " + std::to_string(index) + " has no buffer view");
        return a;
    }

    // Returns the address of the accessor's first element once its whole span is known to fit.
    // Callers may then step by the stride up to a.count without further checks, provided they read
    // no more than elementSize bytes at each step.
    const std::uint8_t* Bytes(const tinygltf::Accessor& a, int elementSize) {
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size()))
            context_.Fail("a buffer view names no buffer");
        const std::vector<unsigned char>& buffer = gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int stride = a.ByteStride(view);
        if (stride <= 0 || stride < elementSize) context_.Fail("an accessor's stride is wrong");
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 16 span 2 * 16 + 12 = 44. An empty accessor is handled apart because count - 1
        // would wrap around to a huge number.
        const std::size_t used = a.count == 0 ? 0 : (a.count - 1) * static_cast<std::size_t>(stride) + elementSize;
        // The accessor must lie in its view and the view in its buffer; the second test is what
        // ties the first to real memory.
        if (a.byteOffset + used > view.byteLength || view.byteOffset + view.byteLength > buffer.size())
            context_.Fail("an accessor reads past the end of its buffer");
        return buffer.data() + view.byteOffset + a.byteOffset;
    }

    // Builds a texture at its first use and hands out the same object afterwards. The cache goes
    // by texture and not by image, because filter and wrap modes are set on the Texture2D: two
    // glTF textures may share an image but differ in their samplers.
    std::shared_ptr<Texture2D> Image(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= static_cast<int>(gltf_.textures.size()))
            context_.Fail("no texture " + std::to_string(textureIndex));
        const tinygltf::Texture& texture = gltf_.textures[static_cast<std::size_t>(textureIndex)];
        if (auto it = textures_.find(textureIndex); it != textures_.end()) return it->second;
        if (texture.source < 0 || texture.source >= static_cast<int>(gltf_.images.size()))
            context_.Fail("texture " + std::to_string(textureIndex) + " has no image");
        const tinygltf::Image& image = gltf_.images[static_cast<std::size_t>(texture.source)];
        // tinygltf's default image loading widens pixels to four channels, so an RGB image
        // normally arrives as RGBA. The size test covers the pixel loop below, which reads width *
        // height * 4 bytes.
        if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8 ||
            image.image.size() < static_cast<std::size_t>(image.width) * image.height * 4)
            context_.Fail("image " + std::to_string(texture.source) + " is not 8-bit RGBA pixels");
        auto pixels = std::make_shared<Texture2D>(image.width, image.height);
        pixels->name = image.name.empty() ? image.uri : image.name;
        // glTF samples repeat and filter linearly unless the texture's sampler says otherwise.
        pixels->wrapMode = TextureWrapMode::Repeat;
        // A texture without a sampler keeps the defaults. With one, the magnification filter alone
        // decides between point and the default filtering, and the wrap mode comes from the S
        // direction.
        if (texture.sampler >= 0 && texture.sampler < static_cast<int>(gltf_.samplers.size())) {
            const tinygltf::Sampler& sampler = gltf_.samplers[static_cast<std::size_t>(texture.sampler)];
            if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) pixels->filterMode = FilterMode::Point;
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) pixels->wrapMode = TextureWrapMode::Clamp;
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) pixels->wrapMode = TextureWrapMode::Mirror;
        }
        // In an image 4 rows high, file row 0 lands in row 3. ReadAttributes flips v to match, so
        // the two flips must change together.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = &image.image[(static_cast<std::size_t>(y) * image.width + x) * 4];
                // Image rows run from the top; ours from the bottom.
                pixels->SetPixel(x, image.height - 1 - y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
            }
        }
        textures_[textureIndex] = pixels;
        return pixels;
    }

    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& m) {
        // A material key replaces the glTF material entirely: its colours, textures and alpha mode
        // are then not looked at.
        if (m.extras.Has("material")) {
            ReadContext::Member member(context_, "extras");
            const tinygltf::Value& key = m.extras.Get("material");
            if (!key.IsString()) context_.Fail("\"material\" is a material key");
            return MaterialFile::Load(key.Get<std::string>(), context_);
        }
        auto material = std::make_shared<Material>("Lit");
        material->name = m.name;
        const auto& pbr = m.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            material->SetColor(Color(static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                     static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])));
        }
        if (pbr.baseColorTexture.index >= 0) {
            ReadContext::Member member(context_, "pbrMetallicRoughness");
            material->SetTexture("_BaseMap", std::shared_ptr<const Texture>(Image(pbr.baseColorTexture.index)));
        }
        // Black emission is glTF's default, so the keyword is switched on only when some channel
        // is above zero; other materials keep the variant without emission.
        if (m.emissiveFactor.size() == 3 && (m.emissiveFactor[0] > 0 || m.emissiveFactor[1] > 0 || m.emissiveFactor[2] > 0)) {
            material->SetColor("_EmissionColor", Color(static_cast<float>(m.emissiveFactor[0]), static_cast<float>(m.emissiveFactor[1]),
                                                       static_cast<float>(m.emissiveFactor[2]), 1));
            material->EnableKeyword("_EMISSION");
        }
        // Only BLEND moves the queue; OPAQUE and MASK leave the material's own value.
        if (m.alphaMode == "BLEND") material->renderQueue = 3000;
        return material;
    }

    // Joins all primitives of a glTF mesh into one Mesh, with one sub-mesh and one material entry
    // for each, pushed in step so that entry i of both lists belongs to primitive i.
    Model::ModelMesh ReadMesh(const tinygltf::Mesh& m) {
        Model::ModelMesh out;
        out.mesh = std::make_shared<Mesh>();
        Mesh& mesh = *out.mesh;
        mesh.name = m.name;
        ReadContext::Member member(context_, "primitives");
        for (std::size_t p = 0; p < m.primitives.size(); ++p) {
            ReadContext::Index index(context_, p);
            const tinygltf::Primitive& primitive = m.primitives[p];
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) context_.Fail("only triangle lists are read");
            // Taken before ReadAttributes appends this primitive's vertices, so it is the position
            // of the first of them in the joined arrays.
            const int base = mesh.vertexCount();
            const int count = ReadAttributes(primitive, mesh);
            std::vector<int> indices;
            if (primitive.indices >= 0) {
                ReadContext::Member scope(context_, "indices");
                indices = Indices(primitive.indices, count);
            } else {
                // Without an index accessor the vertices are used in order, each three making a
                // triangle.
                for (int i = 0; i < count; ++i) indices.push_back(i);
            }
            if (indices.size() % 3 != 0) context_.Fail("the indices are not whole triangles");
            const int start = static_cast<int>(mesh.triangles.size());
            // Mirroring z turns glTF's counter-clockwise front faces into our clockwise ones.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                // With base 4, the indices 0, 1, 2 become 4, 6, 5.
                mesh.triangles.push_back(base + indices[i]);
                mesh.triangles.push_back(base + indices[i + 2]);
                mesh.triangles.push_back(base + indices[i + 1]);
            }
            // Start and length count indices, not triangles: a primitive of 6 indices after one of
            // 12 is stored as {12, 6}.
            mesh.subMeshes.push_back({start, static_cast<int>(indices.size())});
            if (primitive.material >= static_cast<int>(materials_.size()))
                context_.Fail("no material " + std::to_string(primitive.material));
            out.materials.push_back(primitive.material >= 0 ? materials_[static_cast<std::size_t>(primitive.material)]
                                                           : DefaultMaterial());
        }
        if (m.primitives.empty()) context_.Fail("a mesh needs at least one primitive");
        return out;
    }

    // Appends the primitive's vertices; returns how many.
    int ReadAttributes(const tinygltf::Primitive& primitive, Mesh& mesh) {
        // Every attribute is read and checked before the mesh is touched, so a failure leaves none
        // of this primitive's vertices behind.
        ReadContext::Member member(context_, "attributes");
        auto find = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        const int position = find("POSITION");
        if (position < 0) context_.Fail("a primitive needs POSITION");
        std::vector<float> p;
        {
            ReadContext::Member scope(context_, "POSITION");
            p = Floats(position, 3);
        }
        const std::size_t n = p.size() / 3;
        // Gives an empty vector for an absent attribute, which the code below takes as "not
        // present". A present one must match the number of positions, since the `keep` lambdas
        // index it by vertex.
        auto optional = [&](const char* name, int components, bool integers = false) {
            const int accessor = find(name);
            if (accessor < 0) return std::vector<float>();
            ReadContext::Member scope(context_, name);
            std::vector<float> values = Floats(accessor, components, integers);
            if (values.size() != n * components) context_.Fail("expected one element per vertex");
            return values;
        };
        const std::vector<float> normal = optional("NORMAL", 3);
        const std::vector<float> uv = optional("TEXCOORD_0", 2);
        const std::vector<float> uv2 = optional("TEXCOORD_1", 2);
        const std::vector<float> color = optional("COLOR_0", 4);
        const std::vector<float> joints = optional("JOINTS_0", 4, true);
        const std::vector<float> weights = optional("WEIGHTS_0", 4);
        if (joints.empty() != weights.empty()) context_.Fail("JOINTS_0 and WEIGHTS_0 come together");
        // Arrays stay one length: parts without an attribute that another part has get `fallback` values.
        const std::size_t before = mesh.vertices.size();
        // An attribute that no part has had so far stays empty. If the first part has 4 vertices
        // without normals and the second has 3 with them, the array is first filled to 4 with the
        // fallback and then grows to 7. `before` must be taken ahead of the new positions, or the
        // filling would run too far.
        auto keep = [&](auto& array, bool present, auto fallback, auto value) {
            if (!present && array.empty()) return;
            array.resize(before, fallback);
            for (std::size_t i = 0; i < n; ++i) array.push_back(present ? value(i) : fallback);
        };
        for (std::size_t i = 0; i < n; ++i) mesh.vertices.push_back(Point(&p[i * 3]));
        keep(mesh.normals, !normal.empty(), Vector3::up(), [&](std::size_t i) { return Point(&normal[i * 3]); });
        // A v of 0.25 from the top becomes 0.75 from the bottom, in line with the row order that
        // Image writes.
        keep(mesh.uv, !uv.empty(), Vector2(), [&](std::size_t i) { return Vector2(uv[i * 2], 1.0f - uv[i * 2 + 1]); });
        keep(mesh.uv2, !uv2.empty(), Vector2(), [&](std::size_t i) { return Vector2(uv2[i * 2], 1.0f - uv2[i * 2 + 1]); });
        keep(mesh.colors, !color.empty(), Color::white(), [&](std::size_t i) {
            return Color(color[i * 4], color[i * 4 + 1], color[i * 4 + 2], color[i * 4 + 3]);
        });
        // Bone indices stay relative to the skin's joint list. They can't be checked yet, as the
        // mesh doesn't say which skin will bend it; ReadSkins does that.
        keep(mesh.boneWeights, !joints.empty(), BoneWeight(), [&](std::size_t i) {
            BoneWeight w;
            for (int k = 0; k < 4; ++k) {
                w.boneIndex[k] = static_cast<int>(joints[i * 4 + k]);
                w.weight[k] = weights[i * 4 + k];
            }
            return w;
        });
        return static_cast<int>(n);
    }

    // Primitives without a material share this one object, made when the first of them turns up,
    // so a change to it shows on all of them.
    std::shared_ptr<Material> DefaultMaterial() {
        if (!default_) default_ = std::make_shared<Material>("Lit");
        return default_;
    }

    // Copies the nodes in file order, so glTF node numbers remain valid for children, roots and
    // joints. While doing so it records each node's parent, which proves that no node has two and
    // later tells which nodes can be roots.
    void ReadNodes(Model& model) {
        ReadContext::Member member(context_, "nodes");
        const int count = static_cast<int>(gltf_.nodes.size());
        std::vector<int> parent(gltf_.nodes.size(), -1);
        for (int i = 0; i < count; ++i) {
            ReadContext::Index index(context_, static_cast<std::size_t>(i));
            const tinygltf::Node& n = gltf_.nodes[static_cast<std::size_t>(i)];
            Model::Node node;
            node.name = n.name.empty() ? "Node" + std::to_string(i) : n.name;
            node.children = n.children;
            for (int child : n.children) {
                // Compared with the file's node count and not with model.nodes, because a child
                // may come later in the file than its parent.
                if (child < 0 || child >= count) context_.Fail("no node " + std::to_string(child));
                // This also catches a child listed twice by one node, since its parent is already
                // set the second time.
                if (parent[static_cast<std::size_t>(child)] >= 0 || child == i)
                    context_.Fail("node " + std::to_string(child) + " has two parents");
                parent[static_cast<std::size_t>(child)] = i;
            }
            if (n.mesh >= static_cast<int>(model.meshes.size())) context_.Fail("no mesh " + std::to_string(n.mesh));
            if (n.skin >= static_cast<int>(gltf_.skins.size())) context_.Fail("no skin " + std::to_string(n.skin));
            node.mesh = n.mesh;
            // A skin is kept only together with a mesh. ReadSkins and Model::InstantiateUnder rely
            // on this when they index the meshes by the node's mesh number.
            node.skin = n.mesh >= 0 ? n.skin : -1;
            if (n.matrix.size() == 16) {
                Matrix4x4 m;
                // glTF stores matrices column by column: k = 14 goes to row 2, column 3, which is
                // the z translation.
                for (int k = 0; k < 16; ++k) m(k % 4, k / 4) = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
                m = Mirror(m);
                node.position = m.GetPosition();
                node.rotation = m.rotation();
                node.scale = m.lossyScale();
            } else {
                // Parts that the file leaves out keep the defaults of Model::Node: identity
                // rotation and unit scale.
                if (n.translation.size() == 3) {
                    const float t[3] = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                        static_cast<float>(n.translation[2])};
                    node.position = Point(t);
                }
                if (n.rotation.size() == 4) {
                    // Mirroring z reverses turns about x and y and keeps those about z. A quarter
                    // turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Scale
                    // needs no change, as it is the same on both sides of an axis.
                    node.rotation = Quaternion(-static_cast<float>(n.rotation[0]), -static_cast<float>(n.rotation[1]),
                                               static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
                }
                if (n.scale.size() == 3) {
                    node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
                }
            }
            model.nodes.push_back(std::move(node));
        }
        // A parent chain that comes back on itself has no root; such nodes are never reached from one.
        std::vector<int> roots;
        // The file's default scene is used, else its first one. A file without scenes gets every
        // parentless node as a root. Nodes outside the chosen scene stay in model.nodes, so
        // numbering holds, but aren't reachable from the roots.
        const int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : (gltf_.scenes.empty() ? -1 : 0);
        if (scene >= static_cast<int>(gltf_.scenes.size())) context_.Fail("no scene " + std::to_string(scene));
        if (scene >= 0) {
            for (int root : gltf_.scenes[static_cast<std::size_t>(scene)].nodes) {
                if (root < 0 || root >= count || parent[static_cast<std::size_t>(root)] >= 0)
                    context_.Fail("scene " + std::to_string(scene) + " names " + std::to_string(root) + " as a root node");
                roots.push_back(root);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                if (parent[static_cast<std::size_t>(i)] < 0) roots.push_back(i);
            }
        }
        model.roots = roots;
    }

    // Runs after ReadNodes because it matches skins to meshes through the nodes: bind poses are
    // stored on the Mesh, not on the skin.
    void ReadSkins(Model& model) {
        ReadContext::Member member(context_, "skins");
        for (std::size_t s = 0; s < gltf_.skins.size(); ++s) {
            ReadContext::Index index(context_, s);
            const tinygltf::Skin& skin = gltf_.skins[s];
            Model::Skin out;
            for (int joint : skin.joints) {
                if (joint < 0 || joint >= static_cast<int>(model.nodes.size())) context_.Fail("no node " + std::to_string(joint));
                out.joints.push_back(joint);
            }
            // glTF takes identity matrices when a skin gives none, so each joint has a bind pose
            // either way.
            std::vector<Matrix4x4> bindposes(out.joints.size(), Matrix4x4::identity());
            if (skin.inverseBindMatrices >= 0) {
                ReadContext::Member scope(context_, "inverseBindMatrices");
                const std::vector<float> m = Floats(skin.inverseBindMatrices, 16);
                if (m.size() != out.joints.size() * 16) context_.Fail("expected one matrix per joint");
                for (std::size_t j = 0; j < out.joints.size(); ++j) {
                    Matrix4x4 bind;
                    for (int k = 0; k < 16; ++k) bind(k % 4, k / 4) = m[j * 16 + static_cast<std::size_t>(k)];
                    bindposes[j] = Mirror(bind);
                }
            }
            // The bind poses go with the meshes this skin bends.
            for (const Model::Node& node : model.nodes) {
                if (node.skin != static_cast<int>(s)) continue;
                Mesh& mesh = *model.meshes[static_cast<std::size_t>(node.mesh)].mesh;
                for (const BoneWeight& w : mesh.boneWeights) {
                    for (int k = 0; k < 4; ++k) {
                        // Unused influences have weight 0 and may carry an arbitrary index, so
                        // only those that count are compared with the joint list.
                        if (w.weight[k] > 0 && w.boneIndex[k] >= static_cast<int>(out.joints.size()))
                            context_.Fail("a vertex of mesh \"" + mesh.name + "\" names joint " +
                                          std::to_string(w.boneIndex[k]) + " of a skin with " +
                                          std::to_string(out.joints.size()));
                    }
                }
                mesh.bindposes = bindposes;
            }
            model.skins.push_back(std::move(out));
        }
    }

    const tinygltf::Model& gltf_;
    ReadContext& context_;
    // In glTF order, one entry per material, so a primitive's material number indexes it directly.
    std::vector<std::shared_ptr<Material>> materials_;
    std::map<int, std::shared_ptr<Texture2D>> textures_;  // by glTF texture
    std::shared_ptr<Material> default_;
};

}  // namespace

// The parsed file lives only for this call; the model gets its own copies of vertices and pixels.
std::unique_ptr<Model> GltfReader::Read(const std::filesystem::path& file) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string error, warning;
    const bool binary = file.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
    // The parser's message may end in line breaks, which are trimmed to keep the error on one
    // line. If it gave no error text, its warning is shown instead. The place is empty because no
    // part of the document has been reached.
    if (!loaded) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        throw ContentError(file.string(), "", "not a readable glTF file: " + (error.empty() ? warning : error));
    }
    ReadContext context(file.string());
    auto model = Reader(gltf, context).Read();
    model->name = file.stem().string();
    return model;
}

}  // namespace engine
