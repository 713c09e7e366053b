// Writes the demonstration scene's models: demo_generator <Resources folder>. The road is swept by the
// engine's own road generator along the scene's spline; the car and the ground are boxes.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/GameObject.h"
#include "gltf/GltfWriter.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/SplineComputer.h"

using engine::Color;
using engine::Vector3;

namespace {

// Coordinates pass through unchanged. The flip of z is done once, in gltf::Writer, so flipping
// here as well would cancel it.
gltf::Vec3 Point(Vector3 v) { return {v.x, v.y, v.z}; }

// Copies the mesh, so the engine object can be destroyed before the file is written. Empty normals
// or uv stay empty, and the writer then leaves that attribute out. The material is an index from
// AddMaterial of the same Writer that gets the primitive.
gltf::Primitive Primitive(const engine::Mesh& mesh, int material) {
    gltf::Primitive p;
    p.material = material;
    p.triangles = mesh.triangles;
    for (Vector3 v : mesh.vertices) p.positions.push_back(Point(v));
    for (Vector3 n : mesh.normals) p.normals.push_back(Point(n));
    for (engine::Vector2 t : mesh.uv) p.uv.push_back({t.x, t.y});
    return p;
}

// Metallic and roughness keep the defaults of gltf::Material. The texture is a name relative to
// the written model, so the picture must lie beside it; an empty one gives a plain colour.
gltf::Material Lit(std::string name, Color color, gltf::Vec3 emission = {0, 0, 0}, std::string texture = {}) {
    gltf::Material m;
    m.name = std::move(name);
    m.color = {color.r, color.g, color.b, color.a};
    m.emission = emission;
    m.texture = std::move(texture);
    return m;
}

// A cube of edge 1 around the origin, so a node's scale is the size of the part and its position
// is the centre. Corners are not shared between faces because each face needs its own normal: 6
// faces give 24 vertices and 12 triangles.
engine::Mesh Box() {
    engine::Mesh mesh;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face, ordered so the face winds clockwise seen from outside.
        const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // The axis a must not be parallel to n, or the cross product would be zero and the face
        // would collapse to a line; hence x instead of y for the top and bottom. For n = (1, 0,
        // 0), a is (0, 1, 0) and b is (0, 0, -1), so the corner u = v = -1 lands at (0.5, -0.5,
        // 0.5).
        const Vector3 b = Vector3::Cross(a, n);
        const int base = mesh.vertexCount();
        for (const auto& [u, v] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
            mesh.vertices.push_back((n + a * static_cast<float>(u) + b * static_cast<float>(v)) * 0.5f);
            mesh.normals.push_back(n);
            mesh.uv.push_back({(u + 1) * 0.5f, (v + 1) * 0.5f});
        }
        // Both triangles share the diagonal from corner 0 to corner 2. The third face starts at
        // base 8 and adds 8, 9, 10 and 8, 10, 11.
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// Asphalt with dashed centre and solid edge lines: u runs across the road, v one repeat along it.
bool WriteRoadTexture(const std::filesystem::path& file) {
    constexpr int size = 64;
    std::vector<unsigned char> rgb;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Columns 0 to 2 and 61 to 63 are the edge lines, three pixels each. The centre line
            // is four pixels wide and fills half of the rows, so dash and gap come out equally
            // long when the texture repeats.
            const bool edge = x < 3 || x > 60;
            const bool centre = x >= 30 && x <= 33 && y < 32;
            // The remainder is 0 to 4, so the grey runs from 0.26 to 0.29. It depends on the pixel
            // alone, which keeps the picture the same on every run: x = 10, y = 3 gives 109 % 5 =
            // 4 and so 0.29.
            const float grain = 0.26f + 0.03f * static_cast<float>((x * 7 + y * 13) % 5) / 4.0f;
            const Color c = edge || centre ? Color(0.95f, 0.95f, 0.9f) : Color(grain, grain, grain + 0.01f);
            for (float channel : {c.r, c.g, c.b}) rgb.push_back(static_cast<unsigned char>(channel * 255.0f + 0.5f));
        }
    }
    return stbi_write_png(file.string().c_str(), size, size, 3, rgb.data(), size * 3) != 0;
}

// The mesh is copied into the writer before the road object is destroyed; the order of these steps
// matters, since mesh() belongs to the generator.
bool WriteRoad(const std::filesystem::path& folder) {
    engine::GameObject* go = engine::GameObject::Create("Road");
    auto* spline = go->AddComponent<engine::SplineComputer>();
    spline->SetPoints({engine::SplinePoint({0, 0, -10}), engine::SplinePoint({0, 0, 40}),
                       engine::SplinePoint({25, 0, 90}), engine::SplinePoint({80, 2, 120}),
                       engine::SplinePoint({140, 4, 110}), engine::SplinePoint({200, 6, 160}),
                       engine::SplinePoint({230, 8, 260})});
    auto* road = go->AddComponent<engine::RoadGenerator>();
    road->spline = spline;
    road->size = 12.0f;
    road->slices = 4;
    road->uvScale = {1, 0.08f};
    // No frame is stepped in this program, so the mesh is built on the spot; it is dereferenced
    // below.
    road->RebuildImmediate();

    gltf::Writer gltf("demo_generator");
    const int asphalt = gltf.AddMaterial(Lit("Road", Color::white(), {0, 0, 0}, "Road.png"));
    gltf.AddNode("Road", gltf.AddMesh("Road", {Primitive(*road->mesh(), asphalt)}));
    engine::Object::DestroyImmediate(go);  // the generator and its mesh go before the program ends
    // The texture is written under the name the material refers to. When that fails, the model is
    // not written.
    return WriteRoadTexture(folder / "Road.png") && gltf.Write(folder / "Road.gltf");
}

// Each part is the unit box with its own material, sized and placed by its nodes. The four wheels
// share one mesh, and so do the two lamps.
bool WriteCar(const std::filesystem::path& folder) {
    gltf::Writer gltf("demo_generator");
    const engine::Mesh box = Box();
    auto part = [&](const char* name, gltf::Material material) {
        return gltf.AddMesh(name, {Primitive(box, gltf.AddMaterial(material))});
    };
    const int body = part("Body", Lit("Paint", {0.85f, 0.1f, 0.08f}));
    const int cabin = part("Cabin", Lit("Glass", {0.15f, 0.17f, 0.22f}));
    const int tyre = part("Tyre", Lit("Rubber", {0.05f, 0.05f, 0.05f}));
    const int lamp = part("Lamp", Lit("Brake light", {0.3f, 0, 0}, {3.0f, 0.2f, 0.1f}));
    // Centre 0.75 and height 0.7 put the body between 0.40 and 1.10. The cabin starts at 1.075,
    // slightly inside it, so no gap shows.
    gltf.AddNode("Body", body, {0, 0.75f, 0}, {1.9f, 0.7f, 4.2f});
    gltf.AddNode("Cabin", cabin, {0, 1.35f, -0.3f}, {1.6f, 0.55f, 2.0f});
    // The height of the centre is half of the wheel's 0.76, so the wheels just touch the ground at
    // y = 0.
    for (const auto& [x, z] : {std::pair{-0.95f, 1.4f}, {0.95f, 1.4f}, {-0.95f, -1.4f}, {0.95f, -1.4f}}) {
        gltf.AddNode("Wheel", tyre, {x, 0.38f, z}, {0.35f, 0.76f, 0.76f});
    }
    // The body ends at z = -2.1. The lamp reaches from -2.085 to -2.135, so it stands out from the
    // back instead of sharing its plane.
    gltf.AddNode("Lamp", lamp, {-0.65f, 0.85f, -2.11f}, {0.4f, 0.18f, 0.05f});
    gltf.AddNode("Lamp", lamp, {0.65f, 0.85f, -2.11f}, {0.4f, 0.18f, 0.05f});
    return gltf.Write(folder / "Car.gltf");
}

bool WriteGround(const std::filesystem::path& folder) {
    gltf::Writer gltf("demo_generator");
    const int grass = gltf.AddMaterial(Lit("Grass", {0.33f, 0.5f, 0.24f}));
    gltf.AddNode("Ground", gltf.AddMesh("Ground", {Primitive(Box(), grass)}));
    return gltf.Write(folder / "Ground.gltf");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Models/Demo";
    // The texture is written first and the picture writer makes no folders, so the folder must
    // exist by then.
    std::filesystem::create_directories(folder);
    if (!WriteRoad(folder) || !WriteCar(folder) || !WriteGround(folder)) {
        std::fprintf(stderr, "%s: cannot write the models into %s\n", argv[0], folder.string().c_str());
        return 1;
    }
    return 0;
}
