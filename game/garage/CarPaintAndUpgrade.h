#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

class BikeControl;
class ISkidMarkController;
class MonoMotorGestureController;
struct CarDataStorage;

// Dresses a vehicle model (the race vehicles, the showroom's and the shop's): the parts of its star grade, its
// body and wheel paint, its tyre marks (one copy of the fitted mark's emitter under each skid-mark root,
// played while the vehicle drives fast on its wheels) and its rider's outfit.
class CarPaintAndUpgrade : public engine::Component {
public:
    static constexpr float MinSkidSpeed = 20;  // km/h

    enum class CarPartGrade { Upgrade_1 = 1, Upgrade_2 = 2, Upgrade_3 = 3 };
    // Bits: 3 is both paintable and replaced.
    enum class CarPartProperty { ColorChangeable = 1, Replace = 2, WheelColorChangeable = 3 };

    // One mesh tagged in its node name, "body[u2,color]": the star grade it belongs to and how it is dressed.
    struct CarPart {
        CarPartGrade carPartGrade = CarPartGrade::Upgrade_1;
        int carPartProperty = 0;  // CarPartProperty bits
        engine::Ref<engine::MeshRenderer> meshRenderer;

        bool Has(CarPartProperty property) const { return (carPartProperty & static_cast<int>(property)) != 0; }
    };

    struct WheelPair {
        engine::Ref<engine::MeshRenderer> FrontWheel, RearWheel;
    };

    // The tagged parts, listed with the model.
    std::vector<CarPart> CarPartList;
    // What the rider's outfit paints.
    std::vector<engine::Ref<engine::Renderer>> RoleSkinnedMeshRendererArray;

    // The wheel each skid-mark root follows, in the roots' order.
    std::vector<engine::Ref<engine::WheelCollider>> skidMarkWheelArray;
    std::vector<engine::Ref<engine::Transform>> skidMarkRoots;
    int lastSkidMarkId = 0;
    // The emitter copies made for each tyre mark, kept so fitting a mark again shows them again.
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> skidMarkDic;

    // Shows the parts of the star grade (0 counts as 1) and fits the wheel paint, the tyre mark, the body
    // paint and the rider's outfit; -1 leaves a paint, a wheel or the outfit as it is. `isNeedShadow` changes
    // nothing in the dressing.
    void SetUpgradeAndPaint(int stars, int paintID, int wheelID, int skidMark, int rolePaint, bool isNeedShadow);
    // A vehicle's record dresses all but the rider.
    void SetUpgradeAndPaint(const CarDataStorage& carData, bool isNeedShadow);
    // Paints every paintable part with the vehicle's paint; a paint the vehicle lacks gives its first one.
    void ChangePaint(int paintID, int starLv);
    // A wheel with no paint for this vehicle leaves the wheels as they are.
    void ChangeWheelPaint(int wheelID);
    // Dresses the rider in outfit `id` (up to 3010000 the first outfit); a negative id changes nothing. An
    // outfit the table lacks throws std::out_of_range.
    void ChangeRolePaint(int id);
    // -1 when the vehicle has no paints; `paintID` when it is one of them, else the vehicle's first.
    static int GetValidPaintID(int carID, int paintID);
    static bool HasWheelPaint(int carID, int wheelID);
    void ReadDefaultWheel();
    // Builds CarPartList from the tagged nodes below `node`, depth first.
    void ReadAllPart(engine::Transform& node);
    // Shown, the pair becomes the wheels the body lean turns.
    void SetWheelActive(engine::MeshRenderer* front, engine::MeshRenderer* rear, bool active);
    const WheelPair& defaultWheel() const { return defaultWheel_; }
    const std::vector<std::string>& materialKeyList() const { return materialKeyList_; }

    // Fits the tyre mark `id`, making its copies the first time; 0 or below hides every mark.
    void SetSkidMark(int id);
    void SetSkidMarkBreak();
    void SetSkidMarkPlay();
    // Lets go of what the dressing loaded for the vehicle.
    void SelfClean();
    void Update() override;

private:
    static ISkidMarkController* Emitter(engine::GameObject& copy);
    int CarID();
    // The material under `key`, copied so the loaded one can be handed back; null when there is none.
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& key);
    // Break or Play on every emitter made.
    void ForEachEmitter(void (ISkidMarkController::*step)());

    WheelPair defaultWheel_;
    std::vector<std::string> materialKeyList_;
    std::vector<std::string> loadedKeys_;
    std::vector<engine::AssetReference> arList_;
    // The vehicle's control, found once rather than every frame; looked for again while it is missing.
    engine::Ref<BikeControl> bike_;
};
