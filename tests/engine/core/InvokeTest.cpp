#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/ComponentType.h"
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

const auto registered = ComponentRegistry::Register<Horn>("Garage.Horn").Method("Honk", &Horn::Honk);

}  // namespace

TEST_F(CoreTest, InvokeCallsARegisteredMethodByNameAfterTheDelay) {
    auto* horn = GameObject::Create("car")->AddComponent<Horn>();
    horn->Invoke("Honk", 0.5f);
    EXPECT_TRUE(horn->IsInvoking("Honk"));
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
    EXPECT_EQ(horn->honks, 5);
    horn->CancelInvoke("Honk");
    Frames(30);
    EXPECT_EQ(horn->honks, 5);

    horn->Invoke("Beep", 0.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Horn.Beep"));
    EXPECT_FALSE(horn->IsInvoking());

    horn->Invoke("Honk", 0.1f);
    Object::Destroy(horn);
    Frames(10);  // would call into the freed component
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Honk"));
}

TEST_F(CoreTest, RegistryFindsTypesByFullAndSimpleName) {
    EXPECT_EQ(ComponentRegistry::Find("Garage.Horn"), &ComponentType::Of<Horn>());
    EXPECT_EQ(ComponentRegistry::Find("Horn"), &ComponentType::Of<Horn>());
    EXPECT_EQ(ComponentRegistry::Find("engine.Transform"), &ComponentType::Of<Transform>());
    EXPECT_EQ(ComponentRegistry::Find("NoSuchThing"), nullptr);

    GameObject* go = GameObject::Create("built");
    Component* c = go->AddComponent(*ComponentRegistry::Find("Horn"));
    EXPECT_EQ(go->GetComponent<Horn>(), c);
}
