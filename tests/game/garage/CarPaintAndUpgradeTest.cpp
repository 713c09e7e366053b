/*
 * Dresses a small hand-built vehicle and checks which parts show, which shader they carry and
 * which wheels the gesture controller holds. The fixture writes a catalogue with two materials,
 * hangs renderers under the car and lets ReadAllPart collect the tagged ones. Renderers start with
 * the Unlit shader while both catalogue materials use VertexColor, so a part's shader tells
 * whether paint has reached it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/garage/CarDataStorage.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"
#include "support/IsolatedTest.h"
#include "support/ScratchFolder.h"

namespace {

// Vehicle 2000001 with tagged parts, two wheels and, in a catalogue of its own, one body paint (at stars 2
// and 3) and one wheel paint.
class CarPaintAndUpgradeTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        folder = ScratchFolder("paint");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "paint.mat") << R"({"shader": "VertexColor"})";
        std::ofstream(folder / "wheel.mat") << R"({"shader": "VertexColor"})";
        std::ofstream(folder / "catalog.json") << R"({"entries": [
            {"key": "CarPaint_2000001/2010001_2.mat", "file": "paint.mat"},
            {"key": "CarPaint_2000001/2030001.mat", "file": "wheel.mat"}]})";
        engine::Settings::Set("catalog", (folder / "catalog.json").string());
        // The material files, the catalogue and the setting that points to it must be in place by
        // now, so that Init runs with this folder's catalogue.
        MyAAManager::Instance()->Init();

        car = engine::GameObject::Create("Car");
        car->AddComponent<CarForSelect>()->CarID = 2000001;
        auto* gesture = car->AddComponent<MonoMotorGestureController>();
        gesture->tr_front = engine::Ref<engine::Transform>(Mesh("front")->gameObject()->transform());
        gesture->tr_rear = engine::Ref<engine::Transform>(Mesh("rear")->gameObject()->transform());
        // The bracketed tags steer the dressing: u1 to u3 give the star grade, replace takes a
        // part away once the vehicle is above that grade, and color lets it take the paint. Upper
        // and lower case are mixed here, and the tests expect both to work.
        body = Mesh("body[U1,Color]");
        fender = Mesh("fender[u1,replace]");
        wing = Mesh("wing[u2,color]");
        spoiler = Mesh("spoiler[u3]");
        dressing = car->AddComponent<CarPaintAndUpgrade>();
        // Comes after the last tagged mesh, since a part made later would not be among those read.
        dressing->ReadAllPart(*car->transform());
    }
    void TearDown() override {
        IsolatedTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    engine::MeshRenderer* Mesh(const std::string& name) {
        engine::GameObject* node = engine::GameObject::Create(name, car->transform());
        auto* renderer = node->AddComponent<engine::MeshRenderer>();
        // Each renderer gets a material of its own, so paint on one part cannot show on another
        // through a shared object.
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
        return renderer;
    }
    static const engine::Shader* ShaderOf(const engine::MeshRenderer* renderer) {
        return renderer->sharedMaterial()->shader();
    }

    std::filesystem::path folder;
    engine::GameObject* car = nullptr;
    engine::MeshRenderer *body = nullptr, *fender = nullptr, *wing = nullptr, *spoiler = nullptr;
    CarPaintAndUpgrade* dressing = nullptr;
};

TEST_F(CarPaintAndUpgradeTest, APaintAndWheelsDressTheModelForItsStarGrade) {
    CarDataStorage record;
    record.CarId = 2000001;
    record.StarLv = 2;
    record.Paint = 2010009;  // another vehicle's paint: this vehicle's first is used
    record.Wheel = 2030001;
    record.SkidMark = 2020000;
    dressing->SetUpgradeAndPaint(record, true);

    // Star 2 against the tags: body is grade 1 and stays, fender is grade 1 but marked replace and
    // goes, wing matches the grade, and spoiler waits for star 3.
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_FALSE(fender->gameObject()->activeSelf()) << "a replaced grade-1 part gives way";
    EXPECT_TRUE(wing->gameObject()->activeSelf());
    EXPECT_FALSE(spoiler->gameObject()->activeSelf());
    const engine::Shader* painted = engine::Shader::Find("VertexColor");
    EXPECT_EQ(ShaderOf(body), painted);
    EXPECT_EQ(ShaderOf(wing), painted);
    EXPECT_NE(ShaderOf(fender), painted) << "not paintable";
    // The list holds the key of the body paint and not that of the wheels, although both materials
    // were applied.
    EXPECT_EQ(dressing->materialKeyList(), (std::vector<std::string>{"CarPaint_2000001/2010001_2.mat"}));
    EXPECT_EQ(ShaderOf(dressing->defaultWheel().FrontWheel.get()), painted);
    EXPECT_EQ(ShaderOf(dressing->defaultWheel().RearWheel.get()), painted);
}

TEST_F(CarPaintAndUpgradeTest, WhatTheVehicleHasNoPaintForLeavesItAsItWas) {
    dressing->SetUpgradeAndPaint(1, 2010001, 2030005, 0, -1, true);  // no star-1 material, a wheel without paint here
    // Star 1 would need CarPaint_2000001/2010001_1.mat, which the catalogue lacks. A missing paint
    // must not stop the grading of the parts: the grade 1 fender shows and the grade 2 wing is
    // hidden.
    const engine::Shader* plain = engine::Shader::Find("Unlit");
    EXPECT_EQ(ShaderOf(body), plain);
    EXPECT_EQ(ShaderOf(dressing->defaultWheel().FrontWheel.get()), plain);
    EXPECT_TRUE(fender->gameObject()->activeSelf());
    EXPECT_FALSE(wing->gameObject()->activeSelf());
    // -1 is the answer for a vehicle that has no paints at all, so callers must check for it
    // before they build a key.
    EXPECT_EQ(CarPaintAndUpgrade::GetValidPaintID(2000007, 2010001), -1);
    EXPECT_FALSE(CarPaintAndUpgrade::HasWheelPaint(2000004, 2030004));
}

TEST_F(CarPaintAndUpgradeTest, AShownWheelPairBecomesTheWheelsTheLeanTurns) {
    engine::MeshRenderer* front = Mesh("front_2");
    engine::MeshRenderer* rear = Mesh("rear_2");
    // Showing a pair does more than switch it on: it also points tr_front and tr_rear to the new
    // wheels. Without that the controller would still hold the pair set in SetUp.
    dressing->SetWheelActive(front, rear, false);
    EXPECT_FALSE(front->gameObject()->activeSelf());
    dressing->SetWheelActive(front, rear, true);
    EXPECT_TRUE(rear->gameObject()->activeSelf());
    const auto* gesture = car->GetComponent<MonoMotorGestureController>();
    EXPECT_EQ(gesture->tr_front.get(), front->gameObject()->transform());
    EXPECT_EQ(gesture->tr_rear.get(), rear->gameObject()->transform());
}

}  // namespace
