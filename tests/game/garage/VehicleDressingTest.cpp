/*
 * Dresses the game's vehicle models with the catalogue's materials and checks parts, rims and
 * rider suits by colour. The first tests make sure that the templates list the right parts and
 * that the materials named by the tables exist; the later ones apply paints, wheels and outfits
 * and look at the result. The last test takes the longer way, from a saved garage record through
 * GameManager to the player's vehicle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/CarPaintTables.h"
#include "game/garage/GarageManager.h"
#include "game/race/GameManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

namespace {

using Part = CarPaintAndUpgrade::CarPart;

// The generated vehicle models as their templates list them, dressed through the catalogue's materials.
class VehicleDressingTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        MyAAManager::Instance()->Init();
    }
    static engine::Color ColorOf(const std::string& key) {
        // Waits for the load to finish, so the result can be used at once. A key without a
        // material gives the default colour, which the tests read as "missing"; a real material
        // must therefore have another colour.
        const engine::Material* material =
            MyAAManager::Instance()->RequestAAReturnHandler<engine::Material>(key).WaitForCompletion();
        return material ? material->color() : engine::Color();
    }
    static engine::Color ColorOf(const engine::Renderer* renderer) { return renderer->sharedMaterial()->color(); }
    // A paint key ends in a variant and a wheel key does not: PaintKey(2000002, 2010010, 2) gives
    // CarPaint_2000002/2010010_2.mat.
    static std::string PaintKey(int car, int paint, int variant) {
        return "CarPaint_" + std::to_string(car) + "/" + std::to_string(paint) + "_" + std::to_string(variant) + ".mat";
    }
    static std::string WheelKey(int car, int wheel) {
        return "CarPaint_" + std::to_string(car) + "/" + std::to_string(wheel) + ".mat";
    }
    // The parts of `dressing` shown or painted as the star grade asks.
    static void ExpectGrade(const CarPaintAndUpgrade& dressing, int star, const engine::Color& paint,
                            const std::string& what) {
        for (const Part& part : dressing.CarPartList) {
            const int grade = static_cast<int>(part.carPartGrade);
            const bool replace = part.Has(CarPaintAndUpgrade::CarPartProperty::Replace);
            const std::string& name = part.meshRenderer->gameObject()->name;
            // A part shows at its own grade, and above it unless marked Replace. At star 2 a plain
            // grade 1 part stays, a grade 1 Replace part goes, and a grade 3 part is still hidden.
            EXPECT_EQ(part.meshRenderer->gameObject()->activeSelf(), grade == star || (grade < star && !replace))
                << what << " star " << star << ": " << name;
            // Hidden parts are checked as well, so a paintable part must take the paint whatever
            // its grade. The others must differ from it, which means that their own colours may
            // not equal a paint used here.
            if (part.Has(CarPaintAndUpgrade::CarPartProperty::ColorChangeable)) {
                EXPECT_EQ(ColorOf(part.meshRenderer.get()), paint) << what << ": " << name;
            } else {
                EXPECT_NE(ColorOf(part.meshRenderer.get()), paint) << what << ": " << name;
            }
        }
    }
};

TEST_F(VehicleDressingTest, EveryTemplateListsTheTaggedPartsOfItsModelAndWhatTheDressingTurns) {
    for (int car = 2000001; car <= 2000006; ++car) {
        for (const std::string suffix : {"", "_high"}) {
            const std::string key = "car_" + std::to_string(car) + suffix;
            engine::GameObject* vehicle = Vehicle(key, {});
            const auto* dressing = vehicle->GetComponent<CarPaintAndUpgrade>();
            ASSERT_NE(dressing, nullptr) << key;
            // A second component, on an object of its own, reads the same model afresh. The list
            // that came with the template stays untouched and can be compared with it.
            auto* scan = engine::GameObject::Create("scan")->AddComponent<CarPaintAndUpgrade>();
            scan->ReadAllPart(*vehicle->transform());
            ASSERT_EQ(dressing->CarPartList.size(), scan->CarPartList.size()) << key;
            for (std::size_t i = 0; i < scan->CarPartList.size(); ++i) {
                // Compared by index, so a template has to list its parts in the order in which
                // ReadAllPart finds them, and both lists must point to the same renderers.
                const Part &listed = dressing->CarPartList[i], &found = scan->CarPartList[i];
                EXPECT_EQ(listed.meshRenderer.get(), found.meshRenderer.get()) << key << " part " << i;
                EXPECT_EQ(listed.carPartGrade, found.carPartGrade) << key << " part " << i;
                EXPECT_EQ(listed.carPartProperty, found.carPartProperty) << key << " part " << i;
                // One material: the paint takes the whole part.
                EXPECT_EQ(found.meshRenderer->sharedMaterials().size(), 1u) << key << " part " << i;
            }
            const auto* gesture = vehicle->GetComponent<MonoMotorGestureController>();
            ASSERT_NE(gesture, nullptr) << key;
            for (const auto& wheel : {gesture->tr_front, gesture->tr_rear}) {
                ASSERT_TRUE(wheel) << key;
                const auto* rim = wheel->GetComponent<engine::MeshRenderer>();
                ASSERT_NE(rim, nullptr) << key;
                EXPECT_EQ(rim->sharedMaterials().size(), 1u) << key << ": the wheel paint takes the whole rim";
            }
            // Vehicles 2000001 to 2000003 must have a body transform set, and the other three must
            // leave it empty.
            EXPECT_EQ(gesture->body.get() != nullptr, car <= 2000003) << key << ": only the bikes lean";
            ASSERT_EQ(dressing->RoleSkinnedMeshRendererArray.size(), 5u) << key;
            for (const auto& suit : dressing->RoleSkinnedMeshRendererArray) {
                ASSERT_TRUE(suit) << key;
                EXPECT_EQ(suit->sharedMaterials().size(), 1u) << key << ": " << suit->gameObject()->name;
            }
            // Both objects go at once, so the twelve models do not pile up in the scene.
            engine::Object::DestroyImmediate(scan->gameObject());
            engine::Object::DestroyImmediate(vehicle);
        }
    }
}

TEST_F(VehicleDressingTest, EveryPaintWheelPaintAndOutfitTheTablesNameHasItsMaterial) {
    for (const auto& [car, paints] : CarPaintTables::CarToPaintMap()) {
        for (int paint : paints) {
            // Two variants serve three stars: star 1 uses variant 1, while stars 2 and 3 share
            // variant 2.
            for (int variant : {1, 2}) EXPECT_NE(ColorOf(PaintKey(car, paint, variant)), engine::Color()) << car << " " << paint;
        }
        // at() throws for a vehicle without an entry, so one that has paints but no wheel paints
        // still needs an empty list in the table.
        for (int wheel : CarPaintTables::CarIDToWheelPaint().at(car)) EXPECT_NE(ColorOf(WheelKey(car, wheel)), engine::Color()) << wheel;
    }
    // Outfit keys have neither a folder nor an extension, unlike the keys for paints and wheels.
    for (int outfit = 3010001; outfit <= 3010004; ++outfit) {
        EXPECT_NE(ColorOf("roledress_" + std::to_string(outfit)), engine::Color()) << outfit;
    }
}

TEST_F(VehicleDressingTest, APaintAndWheelsDressABikeAndACarAtEachStarGrade) {
    struct Case {
        int car, paint, wheel;
    };
    // The bike's second paint with its own wheel paint; the car, which has no wheel paints, with a foreign
    // paint that gives its first.
    for (const Case c : {Case{2000002, 2010009, 2030002}, Case{2000004, 2010001, 2030003}}) {
        engine::GameObject* vehicle = Vehicle("car_" + std::to_string(c.car), {});
        auto* dressing = vehicle->GetComponent<CarPaintAndUpgrade>();
        // The expected key needs the paint that is really applied. For 2000004 the raw id 2010001
        // belongs to another vehicle, so the key is built from the id returned here.
        const int paint = CarPaintAndUpgrade::GetValidPaintID(c.car, c.paint);
        // Read before the first dressing, because rims without a wheel paint must still have this
        // colour at the end.
        const engine::Color rimBefore = ColorOf(vehicle->GetComponent<MonoMotorGestureController>()->tr_front->GetComponent<engine::MeshRenderer>());
        // One vehicle climbs through all three stars, so each call also has to hide parts that the
        // call before had shown.
        for (int star : {1, 2, 3}) {
            dressing->SetUpgradeAndPaint(star, c.paint, c.wheel, 2020000, -1, true);
            ExpectGrade(*dressing, star, ColorOf(PaintKey(c.car, paint, star < 2 ? 1 : 2)), std::to_string(c.car));
        }
        const bool wheelPaint = CarPaintAndUpgrade::HasWheelPaint(c.car, c.wheel);
        for (const auto& wheel : {dressing->defaultWheel().FrontWheel, dressing->defaultWheel().RearWheel}) {
            EXPECT_EQ(ColorOf(wheel.get()), wheelPaint ? ColorOf(WheelKey(c.car, c.wheel)) : rimBefore) << c.car;
        }
        engine::Object::DestroyImmediate(vehicle);
    }
}

TEST_F(VehicleDressingTest, TheOutfitPaintsTheRidersSuitAndLeavesItsHelmet) {
    engine::GameObject* vehicle = Vehicle("car_2000001", {});
    auto* dressing = vehicle->GetComponent<CarPaintAndUpgrade>();
    const auto* helmet = vehicle->transform()->Find("lean_group/lean_group_1/role_root/role/rider_body/helmet");
    ASSERT_NE(helmet, nullptr);
    // Kept for the end of the test, where the helmet must still have this colour after two changes
    // of outfit.
    const engine::Color helmetBefore = ColorOf(helmet->GetComponent<engine::MeshRenderer>());

    dressing->SetUpgradeAndPaint(1, -1, -1, 0, 0, true);  // 0 is the first outfit
    for (const auto& suit : dressing->RoleSkinnedMeshRendererArray) EXPECT_EQ(ColorOf(suit.get()), ColorOf("roledress_3010001"));
    dressing->ChangeRolePaint(3010003);
    // -1 means no change, so the suits keep outfit 3010003. An unknown id is an error instead and
    // throws, as checked below.
    dressing->ChangeRolePaint(-1);
    for (const auto& suit : dressing->RoleSkinnedMeshRendererArray) EXPECT_EQ(ColorOf(suit.get()), ColorOf("roledress_3010003"));
    EXPECT_EQ(ColorOf(helmet->GetComponent<engine::MeshRenderer>()), helmetBefore);
    EXPECT_THROW(dressing->ChangeRolePaint(3019999), std::out_of_range);
    engine::Object::DestroyImmediate(vehicle);
}

TEST_F(VehicleDressingTest, TheRaceVehicleWearsTheSelectedRecordsDress) {
    GarageManager* garage = GarageManager::Instance();
    garage->Init();
    // A vehicle has to be owned before it can be selected, so the record is added first.
    garage->AddNewCar(2000002);
    garage->SelectCar(2000002);
    // A reference, so the edits land in the garage's own record. They are saved before the race
    // vehicle is built, which must then wear them.
    CarDataStorage& record = garage->currentSelectData;
    record.StarLv = 2;
    record.Paint = 2010010;
    record.Wheel = 2030002;
    record.SkidMark = 2020003;
    garage->SaveCurrentCarStorage();

    engine::GameObject* start = engine::GameObject::Create("start");
    GameManager* game = GameManager::Instance();
    // The list gets its size before CreatePlayerCar runs, which puts the vehicle in slot 0.
    game->CurrentCarList.resize(1);  // the player's slot
    game->CreatePlayerCar(start->transform());
    CarForSelect* car = game->CurrentCarList[0].get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->CarID, 2000002);
    const auto* dressing = car->GetComponent<CarPaintAndUpgrade>();
    // The record has star 2, so the paint is expected in variant 2 and the parts as that grade
    // shows them.
    ExpectGrade(*dressing, 2, ColorOf(PaintKey(2000002, 2010010, 2)), "the race vehicle");
    EXPECT_EQ(ColorOf(dressing->defaultWheel().RearWheel.get()), ColorOf(WheelKey(2000002, 2030002)));
    // The marks are looked up by the id in the record, so SkidMark 2020003 must appear as a key.
    ASSERT_TRUE(dressing->skidMarkDic.contains(2020003));
    EXPECT_EQ(dressing->skidMarkDic.at(2020003).size(), 1u) << "one mark under the bike";
}

}  // namespace
