/*
 * Checks what Instantiate copies and how it places the copy. References inside the copied
 * hierarchy must point to the copied objects, references to outside objects must stay as they are,
 * and hooks must wait until the copy is complete. The tests cover a template made with
 * CreateAsset, the placement overloads and a live object with an inactive child.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

struct Wheel : Component {
    int size = 0;
};

struct Chassis : Component {
    Ref<Wheel> front;                  // inside the template
    Ref<GameObject> track;             // outside it
    std::vector<Ref<Transform>> parts;  // inside, in a container
    bool sawWheelInAwake = false;
    // True only if the reference is already set and the wheel already hangs under a parent, so it
    // shows that Awake did not run on a half-built copy.
    void Awake() override { sawWheelInAwake = front && front->gameObject()->transform()->parent() != nullptr; }
};

}  // namespace

TEST_F(CoreTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* track = GameObject::Create("track");
    GameObject* tpl = GameObject::CreateAsset("car");
    // Created under the template's transform, which makes it part of what gets copied.
    GameObject* wheelObject = GameObject::Create("wheel", tpl->transform());
    auto* wheel = wheelObject->AddComponent<Wheel>();
    wheel->size = 17;
    auto* chassis = tpl->AddComponent<Chassis>();
    chassis->front = wheel;
    chassis->track = track;
    // One entry refers to the copied root and one to a child, so both kinds are checked inside a
    // container.
    chassis->parts = {tpl->transform(), wheelObject->transform()};
    EXPECT_FALSE(chassis->sawWheelInAwake) << "template components are never awoken";

    // Given a component, Instantiate copies its whole object with the children and returns the
    // matching component of the copy.
    Chassis* copy = Object::Instantiate(*chassis);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, chassis);
    GameObject* car = copy->gameObject();
    EXPECT_EQ(car->name, "car");
    EXPECT_EQ(car->scene(), SceneManager::GetActiveScene());
    ASSERT_EQ(car->transform()->childCount(), 1);
    Wheel* copiedWheel = car->transform()->GetChild(0)->GetComponent<Wheel>();
    EXPECT_EQ(copy->front.get(), copiedWheel);
    EXPECT_EQ(copiedWheel->size, 17);
    EXPECT_EQ(copy->track.get(), track);
    EXPECT_EQ(copy->parts[0].get(), car->transform());
    EXPECT_EQ(copy->parts[1].get(), copiedWheel->transform());
    EXPECT_TRUE(copy->sawWheelInAwake) << "Awake runs once the whole copy is built";
    EXPECT_NE(copy->GetInstanceID(), chassis->GetInstanceID());
    EXPECT_EQ(chassis->front.get(), wheel) << "the template is untouched";
}

TEST_F(CoreTest, InstantiateUnderAParentAtAPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* tpl = GameObject::CreateAsset("box");
    tpl->transform()->SetLocalPosition({1, 2, 3});

    // The template's (1, 2, 3) is taken as the local position, so under a parent at x = 10 the
    // copy stands at x = 11.
    GameObject* local = Object::Instantiate(*tpl, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3)) << "local pose kept";

    // With true the world position stays (1, 2, 3), which under this parent means a local x of 1 -
    // 10 = -9.
    GameObject* world = Object::Instantiate(*tpl, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3)) << "world pose kept";

    // The given pose replaces the template's own. A turn of 90 degrees about y takes forward from
    // +z to +x.
    GameObject* placed = Object::Instantiate(*tpl, Vector3(0, 5, 0), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 5, 0));
    EXPECT_EQ(placed->transform()->forward(), Vector3::right());
}

TEST_F(CoreTest, InstantiateOfALiveObjectCopiesItsActiveState) {
    std::vector<std::string> journal;
    GameObject* live = GameObject::Create("live");
    GameObject* off = GameObject::Create("off", live->transform());
    off->AddComponent<Recorder>(&journal);
    off->SetActive(false);
    // Drops what the original wrote while it was added and switched off. The copied Recorder holds
    // the same journal pointer, so later entries come from the copy.
    journal.clear();
    GameObject* copy = Object::Instantiate(*live);
    EXPECT_TRUE(journal.empty());
    Transform* copiedOff = copy->transform()->Find("off");
    ASSERT_NE(copiedOff, nullptr);
    EXPECT_FALSE(copiedOff->gameObject()->activeSelf());
    copiedOff->gameObject()->SetActive(true);
    // The original was awoken long before, but the copy gets an Awake of its own when it first
    // becomes active.
    EXPECT_EQ(journal, (std::vector<std::string>{"off:Awake", "off:OnEnable"}));
}
