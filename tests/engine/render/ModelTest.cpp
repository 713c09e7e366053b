/*
 * Loads models, materials and shaders from files and checks both the objects they become and the
 * pixels they draw. Each test writes its files into a content folder of its own, loads them by key
 * (the path below Resources, without the extension), puts the result in front of the camera and
 * steps one frame before reading pixels. Loaded assets stay cached under their key, so the cache
 * is emptied after each test and between cases that reuse a name. The last test goes the other way
 * and checks that a broken file is refused with a message naming the place and the fault.
 */
#include <stb_image_write.h>

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "support/GltfBuilder.h"
#include "support/OffscreenTest.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/model/Model.h"

using namespace engine;
using engine::testing::GltfBuilder;
using engine::testing::Rider;

namespace {

class ModelTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        root = dataDir / "content";
        // Loading looks in this folder from here on, so the setting has to be in place before a
        // test loads anything.
        Settings::Set("content-dir", root.string());
        RenderSettings& env = RenderSettings::current();
        env.ambientMode = AmbientMode::Flat;
        // Full white ambient light lets lit surfaces show their own colours, and the black
        // background makes gaps read as zero.
        env.ambientLight = Color::white();
        cameraSettings->backgroundColor = Color::black();
    }
    void TearDown() override {
        // Without this, a later test that writes another file under the same key could be given
        // this test's asset.
        Resources::UnloadAll();
        OffscreenTest::TearDown();
    }
    std::filesystem::path Resource(const std::string& path) { return root / "Resources" / path; }
    // The path is relative to Resources and keeps its extension, unlike the key used for loading.
    void WriteText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(Resource(path).parent_path());
        std::ofstream(Resource(path)) << text;
    }

    std::filesystem::path root;
};

TEST_F(ModelTest, ATemplateGetsTheModelsNodeTreeWithItsSkinAndMaterialsAndItDrawsThere) {
    Rider().Write(Resource("Models/Rider.gltf"));
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json{{"name", "Umpire"}, {"model", "Models/Rider"}}, "Umpire.json");
    // The template is only the pattern; what gets drawn and moved below is this copy, whose links
    // between skin and bone must point inside the copy itself.
    GameObject* umpire = Object::Instantiate(*asset);

    Transform* body = umpire->transform()->Find("Root");
    ASSERT_NE(body, nullptr);
    Transform* bone = umpire->transform()->Find("Root/Bone");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->localPosition(), Vector3(0, 0, 5));  // glTF's -z is our +z
    auto* skin = body->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->bones.size(), 1u);
    EXPECT_EQ(skin->bones[0].get(), bone);  // the copy's own bone, not the template's
    ASSERT_EQ(skin->sharedMaterials().size(), 2u);
    EXPECT_EQ(skin->sharedMaterials()[0]->color(), Color::red());
    EXPECT_EQ(skin->sharedMaterials()[1]->color(), Color::blue());
    const Mesh& mesh = *skin->sharedMesh;
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.vertexCount(), 16);  // each part has its own copy of the vertices
    EXPECT_EQ(mesh.normals[0], Vector3(0, 0, -1));
    EXPECT_EQ(mesh.uv2[0], Vector2(0.25f, 1.0f));

    Runtime::Step(1.0 / 60);
    // The red part lies left of the middle and the blue part right of it, which also shows that
    // the materials are matched to the parts in the right order.
    ExpectNear(At(8, 24), {255, 0, 0});
    ExpectNear(At(24, 24), {0, 0, 255});
    ExpectNear(At(16, 24), {0, 0, 0});  // the gap between the parts
    EXPECT_NEAR(skin->bounds().center.y, 0.0f, 1e-4f);

    // The bone carries the skin: two metres up the quads leave the middle row for the top of the picture.
    bone->SetLocalPosition({0, 2, 5});
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 0, 0});
    ExpectNear(At(8, 7), {255, 0, 0});
    ExpectNear(At(24, 7), {0, 0, 255});
    // The bounds follow the bone and not the mesh's rest position: the centre goes from 0 to 2
    // with it. Bounds left behind would misplace the skin for any code that relies on them.
    EXPECT_NEAR(skin->bounds().center.y, 2.0f, 1e-4f);
}

}  // namespace

namespace {

// Returns nothing because ASSERT_TRUE needs a void function; a failure leaves this helper but not
// the test that called it. The last argument of the writer is the length of a row, four bytes for
// each pixel.
void WritePng(const std::filesystem::path& file, int w, int h, std::vector<std::uint8_t> rgba) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4));
}

TEST_F(ModelTest, AMaterialFileDrawsTheLitBaseMapUnderItsDetailMapWithTheDecalOnItsTile) {
    // One-pixel textures have the same colour at every UV, so the expected pixels depend on how
    // the maps are combined and not on where they are sampled.
    WritePng(Resource("Textures/White.png"), 1, 1, {255, 255, 255, 255});
    WritePng(Resource("Textures/Detail.png"), 1, 1, {128, 64, 128, 255});
    WritePng(Resource("Textures/Decal.png"), 1, 1, {0, 255, 0, 255});
    // The decal's one tile covers the right half of the quad: u × 2 - 1 runs 0..1 over u = 0.5..1.
    WriteText("Materials/Paint.mat", R"({
        "shader": "Lit",
        "colors": { "_Color": [1, 1, 1, 1] },
        "vectors": { "_DecalTileOffset": [2, 1, -1, 0] },
        "textures": { "_BaseMap": "Textures/White", "_DetailAlbedoMap": "Textures/Detail", "_DecalMap": "Textures/Decal" },
        "tiling": { "_DetailAlbedoMap": [4, 4, 0, 0] },
        "keywords": ["_DETAIL_MULX2", "_DECAL"] })");
    std::shared_ptr<Material> paint = Resources::LoadShared<Material>("Materials/Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->shader(), Shader::Find("Lit"));
    EXPECT_EQ(paint->GetTextureScale("_DetailAlbedoMap"), Vector2(4, 4));
    EXPECT_TRUE(paint->IsKeywordEnabled("_DECAL"));
    EXPECT_EQ(Resources::LoadShared<Material>("Materials/Paint"), paint);  // by key, loaded once

    Quad(paint, 2, 2);
    Resources::UnloadUnusedAssets();  // the renderer's material keeps its textures
    Runtime::Step(1.0 / 60);
    // The detail map multiplies the white base by twice its value: 2 × 128 / 255 is just over 1
    // and is capped at 255, while 2 × 64 gives 128. On the right half the opaque decal covers this
    // with its own green.
    ExpectNear(At(8, 24), {255, 128, 255});
    ExpectNear(At(24, 24), {0, 255, 0});
}

// The image's top row is at the top of a quad whose top corners have glTF's v = 0.
TEST_F(ModelTest, AModelsBaseColourTextureIsDrawnTheRightWayUp) {
    GltfBuilder g;
    std::vector<std::uint8_t> png;
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};  // 1 × 2: red above green
    // The PNG is written to memory, because the builder takes bytes and not a file. The writer
    // wants a plain function, so the lambda captures nothing and gets the vector through the
    // context pointer; it appends, which also holds if the data comes in several pieces.
    stbi_write_png_to_func([](void* out, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    }, &png, 1, 2, 4, pixels, 4);
    g.Png(png);
    g.doc["samplers"] = {{{"magFilter", 9728}, {"minFilter", 9728}, {"wrapS", 33071}, {"wrapT", 33071}}};
    g.doc["textures"] = {{{"source", 0}, {"sampler", 0}}};
    g.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
    // The corners run bottom left, bottom right, top right, top left, at z = -5, which lies ahead
    // of the camera once glTF's z is turned round. The UVs below follow the same order: v is 1 at
    // the two bottom corners and 0 at the two top ones.
    const int position = g.Floats({-1, -1, -5, 1, -1, -5, 1, 1, -5, -1, 1, -5}, "VEC3");
    const int uv = g.Floats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2");
    const nlohmann::json quad = {{"attributes", {{"POSITION", position}, {"TEXCOORD_0", uv}}},
                                 {"indices", g.Shorts({0, 1, 2, 0, 2, 3})},
                                 {"material", 0}};
    // Spelling out json::array keeps these as lists of one element; bare braces around a single
    // json value can be taken for the value itself.
    g.doc["meshes"] = nlohmann::json::array({{{"primitives", nlohmann::json::array({quad})}}});
    g.doc["nodes"] = {{{"name", "Sign"}, {"mesh", 0}}};
    g.Write(Resource("Models/Sign.gltf"));
    std::shared_ptr<Model> sign = Resources::LoadShared<Model>("Models/Sign");
    ASSERT_NE(sign, nullptr);
    sign->InstantiateUnder(*GameObject::Create("sign")->transform());
    Runtime::Step(1.0 / 60);
    // Rows 20 and 28 lie just above and below the middle row 24, so an image turned upside down
    // would swap the two colours.
    ExpectNear(At(16, 20), {255, 0, 0});
    ExpectNear(At(16, 28), {0, 255, 0});
}

TEST_F(ModelTest, AShaderFileIsFoundByItsKeyAndDrawsItsPasses) {
    // The fragment stage is a list of lines. Its tint comes from the defaults, as the material
    // below sets no colours: the left half, where u < 0.5, is cyan and the rest white.
    WriteText("Shaders/Stripe.shader", R"({
        "defaults": { "colors": { "_Tint": [0, 1, 1, 1] } },
        "passes": [ { "name": "Tint", "fragment": [
            "in vec2 v_UV;", "uniform vec4 _Tint;", "out vec4 o_Color;",
            "void main() { o_Color = v_UV.x < 0.5 ? _Tint : vec4(1.0); }" ] } ] })");
    // The shader is named by the key of its file here, where other materials use a built-in name
    // such as "Lit".
    WriteText("Materials/Stripe.mat", R"({ "shader": "Shaders/Stripe" })");
    Quad(Resources::LoadShared<Material>("Materials/Stripe"), 2, 2);
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 255, 255});
    ExpectNear(At(24, 24), {255, 255, 255});
}

// Each broken file fails its own load with the file and what is wrong in it.
TEST_F(ModelTest, MalformedModelsMaterialsAndShadersFailWithTheFileAndTheFault) {
    // A case has one step that writes the broken file and one that loads it; the error's text must
    // contain both the file or place and the fault.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void()> load;
        const char* file;
        const char* fault;
    };
    // Wraps an edit into a write step that starts from a fresh, good model, so the edit is the
    // only fault in the file. The edit is captured by value because the step runs later, when the
    // case table has long been built.
    auto model = [this](auto edit) {
        return [this, edit] {
            GltfBuilder g = Rider();
            edit(g);
            g.Write(Resource("Models/Broken.gltf"));
        };
    };
    auto loadModel = [] { Resources::Load<Model>("Models/Broken"); };
    auto loadMaterial = [] { Resources::Load<Material>("Materials/Broken"); };
    // Only the pointer is kept until the step runs, so the text has to live that long, as a string
    // literal does.
    auto material = [this](const char* text) { return [this, text] { WriteText("Materials/Broken.mat", text); }; };
    // Most rows spoil one detail and expect the message to lead to it. For example, index 99
    // points past the vertices, and the pushed node lands at nodes[2] and claims node 1, which
    // already has a parent. The material rows cover an unknown name, a wrong type, a misspelt
    // member and a missing texture.
    const std::vector<Case> cases = {
        {"not glTF", [this] { WriteText("Models/Broken.gltf", "{ \"asset\": "); }, loadModel, "Broken.gltf",
         "not a readable glTF file"},
        {"accessor past its buffer", model([](GltfBuilder& g) { g.doc["accessors"][0]["count"] = 1000; }), loadModel,
         "meshes[0].primitives[0].attributes.POSITION", "past the end of its buffer"},
        {"index past the vertices", model([](GltfBuilder& g) { g.doc["meshes"][0]["primitives"][0]["indices"] = g.Shorts({0, 1, 99}); }),
         loadModel, "meshes[0].primitives[0].indices", "points past the vertices"},
        {"node with two parents", model([](GltfBuilder& g) { g.doc["nodes"].push_back({{"name", "Extra"}, {"children", {1}}}); }),
         loadModel, "nodes[2]", "node 1 has two parents"},
        {"joint outside the skin", model([](GltfBuilder& g) { g.doc["skins"][0] = {{"joints", nlohmann::json::array()}}; }),
         loadModel, "skins[0]", "names joint 0 of a skin with 0"},
        {"no such material key", model([](GltfBuilder& g) { g.doc["materials"][0]["extras"] = {{"material", "Materials/None"}}; }),
         loadModel, "materials[0].extras", "no material \"Materials/None\""},
        {"unknown shader", material(R"({ "shader": "Nope" })"), loadMaterial, "Broken.mat", "shader: no shader \"Nope\""},
        {"colour of the wrong kind", material(R"({ "shader": "Lit", "colors": { "_Color": "red" } })"), loadMaterial,
         "Broken.mat", "colors._Color"},
        {"misspelt member", material(R"({ "shader": "Lit", "colours": {} })"), loadMaterial, "Broken.mat",
         "colours: unknown member"},
        {"missing texture", material(R"({ "shader": "Lit", "textures": { "_BaseMap": "Textures/None" } })"),
         loadMaterial, "Broken.mat", "textures._BaseMap: no texture \"Textures/None\""},
        {"shader pass without a fragment stage",
         [this] {
             // The shader is reached only through the material that names it, yet the error must
             // name the shader's file, where the fault is.
             WriteText("Shaders/Broken.shader", R"({ "passes": [ { "name": "A" } ] })");
             WriteText("Materials/Broken.mat", R"({ "shader": "Shaders/Broken" })");
         },
         loadMaterial, "Broken.shader", "passes[0]: a pass needs its \"fragment\" stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases write to the same few names, so the cache is emptied before each one; a copy
        // loaded earlier could stand in for the new file.
        Resources::UnloadAll();
        c.write();
        try {
            c.load();
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.file));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.fault));
        }
    }
}

}  // namespace
