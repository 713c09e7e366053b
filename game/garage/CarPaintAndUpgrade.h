#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

class ISkidMarkController;

// The vehicle's dressing, as far as its tyre marks go: one copy of the fitted mark's emitter under each
// skid-mark root, played while the vehicle drives fast on its wheels.
class CarPaintAndUpgrade : public engine::Component {
public:
    static constexpr float MinSkidSpeed = 20;  // km/h

    // The wheel each skid-mark root follows, in the roots' order.
    std::vector<engine::Ref<engine::WheelCollider>> skidMarkWheelArray;
    std::vector<engine::Ref<engine::Transform>> skidMarkRoots;
    int lastSkidMarkId = 0;
    // The emitter copies made for each tyre mark, kept so fitting a mark again shows them again.
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> skidMarkDic;

    // Fits the tyre mark `id`, making its copies the first time; 0 or below hides every mark.
    void SetSkidMark(int id);
    // Lets go of what the dressing loaded for the vehicle.
    void SelfClean();
    void Update() override;

private:
    static ISkidMarkController* Emitter(engine::GameObject& copy);
    std::vector<std::string> loadedKeys_;
};
