/*
 * Checks that JSON content turns into working game objects, by four routes: assets loaded by
 * address, templates loaded by resource path, JSON handed straight to the template reader, and
 * whole scenes. The TestBike component is the probe: its fields point at other objects, and
 * frontRadiusAtAwake records what it could see through them while waking. A value of -1 means it
 * has not woken; a real radius means its references were set first. The failing cases check that
 * an error names both the file and the JSON path of the faulty member.
 */
#include "AssetsFixture.h"

#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Waits for the load on the spot, so no frame has to run first. The result is the template itself,
// not a copy placed in the scene.
GameObject* LoadBike() {
    auto handle = engine::Addressables::LoadAssetAsync<GameObject>("bike");
    return handle.WaitForCompletion();
}

TEST_F(AssetsTest, TemplateInstantiatesWithReferencesRemappedOntoTheCopy) {
    GameObject* bike = LoadBike();
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->scene(), nullptr);  // a template lives outside every scene
    EXPECT_EQ(bike->GetComponent<TestBike>()->frontRadiusAtAwake, -1);  // and never wakes

    GameObject* garage = GameObject::Create("Garage");
    // The parent stands away from the origin so that a world position can be told from a local
    // one: (0, 0, 5) in the world is (-10, 0, 5) under it.
    garage->transform()->SetLocalPosition({10, 0, 0});
    GameObject* copy = engine::Object::Instantiate(*bike, Vector3(0, 0, 5), engine::Quaternion::identity(),
                                                   garage->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), garage->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer, 5);

    auto* rider = copy->GetComponent<TestBike>();
    Transform* front = copy->transform()->Find("Front");
    Transform* rear = copy->transform()->Find("Rear");
    // The pointers are dereferenced below, so a missing part ends the test here instead of
    // crashing it.
    ASSERT_TRUE(rider && front && rear);
    // References inside the template now lead into the copy...
    EXPECT_EQ(rider->front.get(), front->GetComponent<TestWheel>());
    ASSERT_EQ(rider->wheels.size(), 2u);
    EXPECT_EQ(rider->wheels[0].get(), front->GetComponent<TestWheel>());
    EXPECT_EQ(rider->wheels[1].get(), rear->GetComponent<TestWheel>());
    EXPECT_EQ(rider->body.get(), copy->transform()->Find("Body")->gameObject());
    EXPECT_EQ(rider->front->hub.get(), copy->transform()->Find("Front/Hub"));
    // ...a reference to another asset stays on that asset.
    ASSERT_TRUE(rider->effect);
    EXPECT_EQ(rider->effect->name, "Spark");
    EXPECT_EQ(rider->effect->scene(), nullptr);
    // 0.3 rather than -1: the copy woke, and its front reference already led to a wheel when it
    // did.
    EXPECT_FLOAT_EQ(rider->frontRadiusAtAwake, 0.3f);

    EXPECT_FALSE(rear->gameObject()->activeSelf());
    EXPECT_FALSE(rear->GetComponent<TestWheel>()->enabled());
    EXPECT_EQ(rear->localScale(), Vector3(2, 2, 2));
    // The half turn is checked by what it does to a vector, as a quaternion and its negative
    // describe the same rotation.
    EXPECT_EQ(rear->localRotation() * Vector3::forward(), Vector3::back());
    // A world position: the copy stands at z 5 and the wheel one unit ahead of it.
    EXPECT_EQ(front->position(), Vector3(0, 0, 6));
}

TEST_F(AssetsTest, TemplateByResourcePathIsLoadedOnce) {
    engine::Ref<GameObject> label = engine::Resources::Load<GameObject>("Prefabs/Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->name, "Label");
    EXPECT_FLOAT_EQ(label->GetComponent<TestWheel>()->radius, 2.0f);
    // The second load returns the object already loaded, which label still holds.
    EXPECT_EQ(engine::Resources::Load<GameObject>("Prefabs/Label"), label);
    // A missing resource gives an empty reference, not an exception.
    EXPECT_FALSE(engine::Resources::Load<GameObject>("Prefabs/Nothing"));

    // Held by a Ref, it stays; once nothing refers to it, it goes.
    engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(label);
    // The id is kept as a number because label is emptied next. Comparing ids also works if a new
    // object happens to land at the old address.
    const int id = label.id();
    label.reset();
    engine::Resources::UnloadUnusedAssets();
    Frames(1);
    // A different id shows that the template was loaded afresh and not handed out from before the
    // unload.
    EXPECT_NE(engine::Resources::Load<GameObject>("Prefabs/Label").id(), id);
}

TEST_F(AssetsTest, BadTemplateContentNamesFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    };
    // Each case pairs faulty content with the JSON path and a part of the message expected in the
    // error. List elements appear by index, as in wheels[0]. A missing member is reported at the
    // object that lacks it, so a component without a type gives components[0], not
    // components[0].type.
    const Case cases[] = {
        {R"({"components": [{"type": "NoSuchThing"}]})", "components[0].type", "unknown component type \"NoSuchThing\""},
        {R"({"components": [{"fields": {}}]})", "components[0]", "needs its \"type\""},
        {R"({"children": [{"components": [{"type": "TestWheel", "fields": {"radius": "big"}}]}]})",
         "children[0].components[0].fields.radius", "expected a number"},
        {R"({"components": [{"type": "TestWheel", "fields": {"radious": 1}}]})", "components[0].fields.radious",
         "no field"},
        {R"({"components": [{"type": "TestBike", "fields": {"front": {"ref": "nowhere"}}}]})",
         "components[0].fields.front", "no object or component has the id \"nowhere\""},
        {R"({"components": [{"type": "TestBike", "fields": {"wheels": [{"path": "Body"}]}}], "children": [{"name": "Body"}]})",
         "components[0].fields.wheels[0]", "has no TestWheel"},
        {R"({"components": [{"type": "TestBike", "fields": {"body": {"path": "Missing/Child"}}}]})",
         "components[0].fields.body", "no object at the path"},
        {R"({"components": [{"type": "TestBike", "fields": {"effect": {"address": "nothing"}}}]})",
         "components[0].fields.effect", "no asset has the key \"nothing\""},
        {R"({"id": "a", "children": [{"id": "a"}]})", "children[0].id", "used twice"},
        {R"({"tag": "NoSuchTag"})", "tag", "unknown tag"},
        {R"({"layer": "NoSuchLayer"})", "layer", "unknown layer"},
        {R"({"transform": {"position": [1, 2]}})", "transform.position", "expected 3 numbers"},
        {R"({"colour": "red"})", "colour", "unknown member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The name inline.json is only a label here, which the error must hand back. Only
            // ContentError is caught, so a slip in the JSON syntax of a case would surface as a
            // different exception.
            engine::TemplateReader::ReadTemplate(nlohmann::json::parse(c.json), "inline.json");
            // Reached only if the reader accepted the content; without this line such a case would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "inline.json");
            EXPECT_EQ(error.path(), c.path);
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(AssetsTest, BrokenTemplateFailsItsLoadWithFileAndPath) {
    auto handle = engine::Addressables::LoadAssetAsync<GameObject>("broken");
    // One frame is enough for the load to end, and a failed operation counts as done.
    Frames(1);
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), engine::AsyncOperationStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    const std::string message = handle.OperationException();
    EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("children[0].components[0].fields.radius"), std::string::npos) << message;
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Broken.json"));
}

TEST_F(AssetsTest, SceneFromContentWakesOnceItsReferencesAreSet) {
    engine::SceneLoader::Install();
    engine::SceneManager::LoadScene("TestScene");
    // No frame runs between LoadScene and the checks below, so the scene must be active and its
    // objects awake when the call returns.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    ASSERT_EQ(scene->name(), "TestScene");
    // The count takes in inactive roots: the one at index 2 is checked as inactive below.
    ASSERT_EQ(scene->rootCount(), 3);

    auto* garage = GameObject::Find("Garage")->GetComponent<TestBike>();
    ASSERT_NE(garage, nullptr);
    EXPECT_FLOAT_EQ(garage->frontRadiusAtAwake, 0.5f);  // the wheel is a later root of the file
    EXPECT_EQ(garage->wheelsFoundAtAwake, 1u);           // and already active when the garage wakes
    EXPECT_EQ(garage->body.get(), GameObject::Find("Garage/Floor"));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive: not found
    EXPECT_FALSE(scene->GetRootGameObjects()[2]->activeSelf());

    // Emptied first, so that the match below can only come from the failed load.
    engine::Log::Clear();
    engine::SceneManager::LoadScene("NoSuchScene");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "NoSuchScene"));
}

}  // namespace
