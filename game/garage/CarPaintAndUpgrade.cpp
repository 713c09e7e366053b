#include "game/garage/CarPaintAndUpgrade.h"

#include "engine/core/Log.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/skidmarks/AbsSkidMarkController.h"
#include "game/vehicle/skidmarks/SO_AllSkidMark.h"

namespace {

constexpr int FirstSkidMark = 2020000, FirstFittable = 2020001, LastSkidMark = 2029999;

}  // namespace

ISkidMarkController* CarPaintAndUpgrade::Emitter(engine::GameObject& copy) {
    return copy.GetComponent<AbsSkidMarkController>();
}

void CarPaintAndUpgrade::SetSkidMark(int id) {
    if (id >= FirstSkidMark && id <= LastSkidMark) lastSkidMarkId = id;
    if (id >= FirstFittable && id <= LastSkidMark && !skidMarkDic.contains(id)) {
        const engine::Ref<SO_AllSkidMark> table = SO_AllSkidMark::Instance();
        const SO_AllSkidMark::SkidMark* row = nullptr;
        if (table) {
            for (const auto& candidate : table->SkidMarkList) {
                if (candidate.ID == id) {
                    row = &candidate;
                    break;
                }
            }
        }
        if (!row) return;
        engine::GameObject* source =
            MyAAManager::Instance()->RequestAAReturnHandler<engine::GameObject>(row->AAPath).WaitForCompletion();
        if (!source) {
            engine::Log::ErrorF("CarPaintAndUpgrade: no tyre mark template \"{0}\"", row->AAPath);
            return;
        }
        loadedKeys_.push_back(row->AAPath);
        auto* bike = GetComponent<BikeControl>();
        auto& copies = skidMarkDic[id];
        for (std::size_t index = 0; index < skidMarkRoots.size(); ++index) {
            if (!skidMarkRoots[index]) continue;
            engine::GameObject* copy = engine::Object::Instantiate(*source, skidMarkRoots[index].get());
            copy->transform()->SetLocalPosition(engine::Vector3::zero());
            if (ISkidMarkController* emitter = Emitter(*copy)) emitter->Init(bike, static_cast<int>(index));
            copies.emplace_back(copy);
        }
    }
    for (auto& [markId, copies] : skidMarkDic) {
        for (auto& copy : copies) {
            if (copy) copy->SetActive(markId == id);
        }
    }
}

void CarPaintAndUpgrade::Update() {
    const BikeControl* bike = GetComponent<BikeControl>();
    if (!bike) return;
    const bool marking = bike->speed >= MinSkidSpeed && bike->GroundedNum() >= 2;
    for (auto& [markId, copies] : skidMarkDic) {
        for (auto& copy : copies) {
            ISkidMarkController* emitter = copy ? Emitter(*copy) : nullptr;
            if (!emitter) continue;
            if (marking) {
                emitter->Play();
            } else {
                emitter->Break();
            }
        }
    }
}

void CarPaintAndUpgrade::SelfClean() {
    MyAAManager* assets = MyAAManager::Instance();
    for (const std::string& key : loadedKeys_) assets->Release<engine::GameObject>(key);
    loadedKeys_.clear();
}
