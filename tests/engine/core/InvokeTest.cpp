/*
 * Checks the type registry and the delayed calls built on it. Types are registered with their
 * names, bases and methods before the tests run; Invoke then looks a method up by name on the
 * component's type and calls it once the delay has passed in game time. The default frame is 1/60
 * s, which the frame counts below rely on.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Horn : Component {
    int honks = 0;
    float honkedAt = -1.0f;
    void Honk() {
        ++honks;
        honkedAt = Time::time();
    }
};

// Gets Honk through its registered base; a plain data type of the same registry is no component.
struct AirHorn : Horn {};
struct HornSettings {};

// The variable exists only to run the registration during static initialization, so that the names
// are known before the first test starts.
const bool registered = [] {
    SR_TYPE(Horn).Name("Garage.Horn").Method("Honk", &Horn::Honk);
    SR_TYPE(AirHorn).Base<Horn>();
    SR_TYPE(HornSettings);
    return true;
}();

}  // namespace

TEST_F(CoreTest, InvokeCallsARegisteredMethodByNameAfterTheDelay) {
    auto* horn = GameObject::Create("car")->AddComponent<Horn>();
    horn->Invoke("Honk", 0.5f);
    EXPECT_TRUE(horn->IsInvoking("Honk"));
    // 29 frames make about 0.483 s, just short of the delay; the thirtieth reaches 0.5 s.
    Frames(29);
    EXPECT_EQ(horn->honks, 0);
    Frames(1);
    EXPECT_EQ(horn->honks, 1);
    EXPECT_NEAR(horn->honkedAt, 0.5f, 1e-4);
    EXPECT_FALSE(horn->IsInvoking());
}

TEST_F(CoreTest, InvokeRepeatingUntilCancelledAndUnknownMethodsAreErrors) {
    auto* horn = GameObject::Create("car")->AddComponent<Horn>();
    horn->InvokeRepeating("Honk", 0.0f, 0.1f);
    Frames(30);
    // A repeat of 0.1 s is six frames, so thirty frames hold five calls.
    EXPECT_EQ(horn->honks, 5);
    horn->CancelInvoke("Honk");
    Frames(30);
    EXPECT_EQ(horn->honks, 5);

    // The name is looked up in the call itself: the error is there before a frame has passed, and
    // nothing is scheduled.
    horn->Invoke("Beep", 0.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Horn.Beep"));
    EXPECT_FALSE(horn->IsInvoking());

    horn->Invoke("Honk", 0.1f);
    // The pending call would fall due after six frames, well within the ten that follow.
    Object::Destroy(horn);
    Frames(10);  // would call into the freed component
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Honk"));
}

TEST_F(CoreTest, RegistryFindsTypesByFullAndSimpleName) {
    EXPECT_EQ(TypeRegistry::Find("Garage.Horn"), &ComponentType::Of<Horn>());
    EXPECT_EQ(TypeRegistry::Find("Horn"), &ComponentType::Of<Horn>());
    EXPECT_EQ(TypeRegistry::Find("engine.Transform"), &ComponentType::Of<Transform>());
    EXPECT_EQ(TypeRegistry::Find("NoSuchThing"), nullptr);

    GameObject* go = GameObject::Create("built");
    // Builds the component from the name alone, without the C++ type, and GetComponent<Horn> must
    // still find it.
    Component* c = go->AddComponent(*TypeRegistry::FindComponent("Horn"));
    EXPECT_EQ(go->GetComponent<Horn>(), c);

    ASSERT_NE(TypeRegistry::Find("HornSettings"), nullptr);
    EXPECT_EQ(TypeRegistry::FindComponent("HornSettings"), nullptr);
}

TEST_F(CoreTest, ADerivedTypeCallsTheMethodsOfItsRegisteredBase) {
    auto* horn = GameObject::Create("truck")->AddComponent<AirHorn>();
    horn->Invoke("Honk", 0.0f);
    Frames(1);
    EXPECT_EQ(horn->honks, 1);
    EXPECT_TRUE(ComponentType::Of<AirHorn>().IsA(ComponentType::Of<Horn>()));
}
