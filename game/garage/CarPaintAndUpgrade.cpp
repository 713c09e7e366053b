/*
 * Turns a star grade and a few ids into what the model shows: tagged meshes are switched on or
 * off, and materials loaded by key are copied onto the body, the wheels and the rider. The part
 * list has to be filled first, by ReadAllPart or with the model, because grades and body paint
 * work only through it. SetUpgradeAndPaint runs the dressing steps in one go, and each can also be
 * called alone. SetSkidMark makes the tyre mark copies, and Update plays or breaks them by speed
 * and ground contact. Asset keys noted along the way are what SelfClean releases.
 */
#include "game/garage/CarPaintAndUpgrade.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_RoleDress.h"
#include "game/garage/CarDataStorage.h"
#include "game/garage/CarPaintTables.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"
#include "game/vehicle/skidmarks/AbsSkidMarkController.h"
#include "game/vehicle/skidmarks/SO_AllSkidMark.h"

namespace {

// The first id is a choice that can be remembered but has no emitter, so copies are made only from
// FirstFittable up.
constexpr int FirstSkidMark = 2020000, FirstFittable = 2020001, LastSkidMark = 2029999;
constexpr int FirstOutfit = 3010001;

// The text between the first "[" of a node name and the "]" after it; empty when there is none.
std::string TagText(const std::string& name) {
    const auto open = name.find('[');
    if (open == std::string::npos) return {};
    const auto close = name.find(']', open + 1);
    // "body[u2" and "body[]" both count as untagged. Only the first pair is read:
    // "body[u2][color]" gives "u2".
    if (close == std::string::npos || close == open + 1) return {};
    return name.substr(open + 1, close - open - 1);
}

CarPaintAndUpgrade::CarPart MakePart(engine::Transform& node, std::string text) {
    using Part = CarPaintAndUpgrade::CarPart;
    Part part;
    // A tagged node without a mesh is still listed, with a null renderer; the loops over the parts
    // test for that.
    part.meshRenderer = engine::Ref<engine::MeshRenderer>(node.GetComponent<engine::MeshRenderer>());
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    int grade = 1;
    std::size_t start = 0;
    // Splits at commas. For "u2,color" (size 8) the first pass takes 0 to 2, the next 3 to 8, and
    // start becomes 9, which ends the loop. Blanks are not trimmed, so " color" matches nothing.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string tag = text.substr(start, end - start);
        // The digit is read from the tag itself, '2' - '0' = 2, and the highest grade wins when a
        // name carries several. No grade tag leaves 1.
        if (tag == "u1" || tag == "u2" || tag == "u3") grade = std::max(grade, tag[1] - '0');
        if (tag == "color") part.carPartProperty |= static_cast<int>(CarPaintAndUpgrade::CarPartProperty::ColorChangeable);
        if (tag == "replace") part.carPartProperty |= static_cast<int>(CarPaintAndUpgrade::CarPartProperty::Replace);
        start = end + 1;
    }
    part.carPartGrade = static_cast<CarPaintAndUpgrade::CarPartGrade>(grade);
    return part;
}

}  // namespace

int CarPaintAndUpgrade::CarID() {
    // The id is read from the model on each call and is not kept here; a model without the
    // component cannot be painted, so this throws.
    const CarForSelect* car = GetComponent<CarForSelect>();
    if (!car) throw std::logic_error("CarPaintAndUpgrade: the vehicle model has no CarForSelect");
    return car->CarID;
}

// Blocks until the load has finished, so callers can use the material at once. Each call makes a
// new copy, which the caller shares among its renderers.
std::shared_ptr<engine::Material> CarPaintAndUpgrade::LoadMaterial(const std::string& key) {
    const engine::Material* loaded =
        MyAAManager::Instance()->RequestAAReturnHandler<engine::Material>(key).WaitForCompletion();
    return loaded ? std::make_shared<engine::Material>(*loaded) : nullptr;
}

int CarPaintAndUpgrade::GetValidPaintID(int carID, int paintID) {
    const auto it = CarPaintTables::CarToPaintMap().find(carID);
    if (it == CarPaintTables::CarToPaintMap().end() || it->second.empty()) return -1;
    const auto& paints = it->second;
    // For vehicle 2000002, paint 2010009 is listed and comes back as it is, while 2010001 belongs
    // to another vehicle and becomes 2010002.
    return std::find(paints.begin(), paints.end(), paintID) != paints.end() ? paintID : paints.front();
}

bool CarPaintAndUpgrade::HasWheelPaint(int carID, int wheelID) {
    const auto it = CarPaintTables::CarIDToWheelPaint().find(carID);
    // An unknown vehicle and one with an empty list, such as 2000004, both answer false for every
    // wheel.
    return it != CarPaintTables::CarIDToWheelPaint().end() && std::find(it->second.begin(), it->second.end(), wheelID) != it->second.end();
}

void CarPaintAndUpgrade::ReadDefaultWheel() {
    // Once both renderers are known they are never read again, so the pair stays the first one
    // found even after SetWheelActive hands the gesture controller other wheels.
    if (defaultWheel_.FrontWheel && defaultWheel_.RearWheel) return;
    const auto* gesture = GetComponent<MonoMotorGestureController>();
    if (!gesture || !gesture->tr_front || !gesture->tr_rear) {
        throw std::logic_error("CarPaintAndUpgrade: the vehicle model has no front and rear wheel nodes");
    }
    defaultWheel_.FrontWheel = engine::Ref<engine::MeshRenderer>(gesture->tr_front->GetComponent<engine::MeshRenderer>());
    defaultWheel_.RearWheel = engine::Ref<engine::MeshRenderer>(gesture->tr_rear->GetComponent<engine::MeshRenderer>());
}

// Adds to the list without clearing it, so walking the same model twice would list its parts
// twice. The starting node is tested too, and an untagged node still has its children searched.
void CarPaintAndUpgrade::ReadAllPart(engine::Transform& node) {
    if (std::string text = TagText(node.gameObject()->name); !text.empty()) {
        CarPartList.push_back(MakePart(node, std::move(text)));
    }
    for (int i = 0; i < node.childCount(); ++i) ReadAllPart(*node.GetChild(i));
}

void CarPaintAndUpgrade::SetUpgradeAndPaint(const CarDataStorage& carData, bool isNeedShadow) {
    SetUpgradeAndPaint(carData.StarLv, carData.Paint, carData.Wheel, carData.SkidMark, -1, isNeedShadow);
}

void CarPaintAndUpgrade::SetUpgradeAndPaint(int stars, int paintID, int wheelID, int skidMark, int rolePaint,
                                            bool /*isNeedShadow*/) {
    // Runs before anything is changed, so a model without wheel nodes throws while its look is
    // still untouched.
    ReadDefaultWheel();
    const int grade = std::max(stars, 1);
    for (const CarPart& part : CarPartList) {
        if (!part.meshRenderer) continue;
        // At grade 2 a plain "u1" part stays, "u1,replace" is hidden, "u2" is shown and "u3" is
        // hidden.
        const int partGrade = static_cast<int>(part.carPartGrade);
        // Replace parts give way to the grades above; the others stay as the grade rises.
        const bool shown = partGrade == grade || (partGrade < grade && !part.Has(CarPartProperty::Replace));
        part.meshRenderer->gameObject()->SetActive(shown);
    }
    if (wheelID != -1) {
        const auto& wheels = SO_AllWheels::Instance()->WheelList;
        // An id missing from the wheel list is passed over quietly. ChangeWheelPaint then makes
        // its own test, whether this vehicle has a paint for that wheel.
        if (std::any_of(wheels.begin(), wheels.end(), [wheelID](const WheelConfig& row) { return row.ID == wheelID; })) {
            ChangeWheelPaint(wheelID);
        }
    }
    // Called without a test for -1, unlike the other steps: here -1 hides every tyre mark.
    SetSkidMark(skidMark);
    if (paintID != -1) ChangePaint(paintID, grade);
    if (rolePaint != -1) ChangeRolePaint(rolePaint);
}

void CarPaintAndUpgrade::ChangePaint(int paintID, int starLv) {
    const int carID = CarID();
    const int paint = GetValidPaintID(carID, paintID);
    if (paint == -1) return;
    // Stars 2 and 3 share the second material: vehicle 2000001 with paint 2010007 at star 3 loads
    // "CarPaint_2000001/2010007_2.mat".
    const std::string key = fmt::format("CarPaint_{0}/{1}_{2}.mat", carID, paint, starLv < 2 ? 1 : 2);
    const std::shared_ptr<engine::Material> material = LoadMaterial(key);
    // A missing material leaves the paint already worn and notes no key.
    if (!material) return;
    for (const CarPart& part : CarPartList) {
        if (part.meshRenderer && part.Has(CarPartProperty::ColorChangeable)) part.meshRenderer->SetSharedMaterial(material);
    }
    materialKeyList_.push_back(key);
}

void CarPaintAndUpgrade::ChangeWheelPaint(int wheelID) {
    const int carID = CarID();
    if (!HasWheelPaint(carID, wheelID)) return;
    ReadDefaultWheel();
    // Wheel keys carry no star suffix, so a wheel uses the same material at every star.
    const std::shared_ptr<engine::Material> material = LoadMaterial(fmt::format("CarPaint_{0}/{1}.mat", carID, wheelID));
    if (!material) return;
    for (const auto& wheel : {defaultWheel_.FrontWheel, defaultWheel_.RearWheel}) wheel->SetSharedMaterial(material);
}

void CarPaintAndUpgrade::ChangeRolePaint(int id) {
    if (id < 0) return;
    // Ids from 0 to 3010000 become 3010001, so a caller with no outfit chosen can pass 0.
    if (id <= FirstOutfit - 1) id = FirstOutfit;
    const engine::Ref<SO_RoleDress> table = engine::Resources::Load<SO_RoleDress>(SO_RoleDress::ResourcePath);
    if (!table) throw std::runtime_error(std::string("CarPaintAndUpgrade: no ") + SO_RoleDress::ResourcePath);
    const auto& rows = table->roleDressList;
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const RoleDressInfo& r) { return r.ID == id; });
    if (row == rows.end()) throw std::out_of_range(fmt::format("SO_RoleDress: no rider outfit {0}", id));
    const engine::Material* loaded =
        MyAAManager::Instance()->RequestAAReturnHandler<engine::Material>(row->Reference).WaitForCompletion();
    // Noted before the null test, so SelfClean hands the reference back even when the load gave
    // nothing.
    arList_.push_back(row->Reference);
    if (!loaded) return;
    const auto material = std::make_shared<engine::Material>(*loaded);
    for (const auto& renderer : RoleSkinnedMeshRendererArray) {
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

void CarPaintAndUpgrade::SetWheelActive(engine::MeshRenderer* front, engine::MeshRenderer* rear, bool active) {
    // The wheels are switched only as a pair; with either one missing nothing changes.
    if (!front || !rear) return;
    front->gameObject()->SetActive(active);
    rear->gameObject()->SetActive(active);
    // Hiding a pair does not touch the gesture controller, which keeps the last pair shown. When
    // swapping wheels, it is the call that shows the new pair that redirects it.
    if (!active) return;
    if (auto* gesture = GetComponent<MonoMotorGestureController>()) {
        gesture->ResetWheelTransform(front->gameObject()->transform(), rear->gameObject()->transform());
    }
}

ISkidMarkController* CarPaintAndUpgrade::Emitter(engine::GameObject& copy) {
    return copy.GetComponent<AbsSkidMarkController>();
}

void CarPaintAndUpgrade::SetSkidMark(int id) {
    // 2020000 is remembered as well, but 0 and negative ids are not, so hiding the marks this way
    // keeps the last choice.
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
        // Leaving here skips the loop at the end, so an unknown id keeps the mark now showing; a
        // template that fails to load does the same.
        if (!row) return;
        engine::GameObject* source =
            MyAAManager::Instance()->RequestAAReturnHandler<engine::GameObject>(row->AAPath).WaitForCompletion();
        if (!source) {
            engine::Log::ErrorF("CarPaintAndUpgrade: no tyre mark template \"{0}\"", row->AAPath);
            return;
        }
        // Noted once for each mark, since later fittings find the id in skidMarkDic and skip the
        // load.
        loadedKeys_.push_back(row->AAPath);
        auto* bike = GetComponent<BikeControl>();
        // Creates the entry even when there are no roots to fill, which is what stops the template
        // from being loaded again.
        auto& copies = skidMarkDic[id];
        for (std::size_t index = 0; index < skidMarkRoots.size(); ++index) {
            if (!skidMarkRoots[index]) continue;
            engine::GameObject* copy = engine::Object::Instantiate(*source, skidMarkRoots[index].get());
            copy->transform()->SetLocalPosition(engine::Vector3::zero());
            // The emitter gets the root's own position in the list, not a count of copies: with
            // root 0 empty, the copy under root 1 still gets index 1, matching the wheel array's
            // order.
            if (ISkidMarkController* emitter = Emitter(*copy)) emitter->Init(bike, static_cast<int>(index));
            copies.emplace_back(copy);
        }
    }
    for (auto& [markId, copies] : skidMarkDic) {
        for (auto& copy : copies) {
            // Ids without an entry, such as 2020000, match no key, so this pass hides everything.
            if (copy) copy->SetActive(markId == id);
        }
    }
}

void CarPaintAndUpgrade::ForEachEmitter(void (ISkidMarkController::*step)()) {
    for (auto& [markId, copies] : skidMarkDic) {
        for (auto& copy : copies) {
            // Copies of hidden marks receive the step too; lost copies and copies without an
            // emitter are skipped.
            if (ISkidMarkController* emitter = copy ? Emitter(*copy) : nullptr) (emitter->*step)();
        }
    }
}

void CarPaintAndUpgrade::SetSkidMarkBreak() { ForEachEmitter(&ISkidMarkController::Break); }

void CarPaintAndUpgrade::SetSkidMarkPlay() { ForEachEmitter(&ISkidMarkController::Play); }

void CarPaintAndUpgrade::Update() {
    // The owner test replaces a reference that points at another object's control.
    if (!bike_ || bike_->gameObject() != gameObject()) bike_ = GetComponent<BikeControl>();
    const BikeControl* bike = bike_.get();
    if (!bike) return;
    // Exactly 20 km/h is enough, but two wheels must touch the ground. Play or Break is called on
    // every update, not just when the state changes, so emitters must accept repeated calls.
    if (bike->speed >= MinSkidSpeed && bike->GroundedNum() >= 2) {
        SetSkidMarkPlay();
    } else {
        SetSkidMarkBreak();
    }
}

// Keys are released under the asset type they were requested as, materials and templates
// separately; rider outfits go back through their references.
void CarPaintAndUpgrade::SelfClean() {
    MyAAManager* assets = MyAAManager::Instance();
    for (const std::string& key : materialKeyList_) assets->Release<engine::Material>(key);
    for (const std::string& key : loadedKeys_) assets->Release<engine::GameObject>(key);
    loadedKeys_.clear();
    assets->Release(&arList_);
}
