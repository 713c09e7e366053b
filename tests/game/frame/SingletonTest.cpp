/*
 * Compares the lifetime rules of several singleton bases: which instance is returned, whether one
 * is created when none exists, what a duplicate does, and what survives a scene load or a runtime
 * reset. The component tests place instances by hand or let Instance create them, run a frame so
 * that loads and destruction take effect, and then ask again. The plain and manager variants have
 * no scene object and are followed through constructor and destructor counts instead.
 */
#include <stdexcept>
#include <string>

#include "FrameFixture.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/singletons/KTSingleton.h"
#include "game/frame/singletons/MonoDestroySingleton.h"
#include "game/frame/singletons/MonoSingleton.h"
#include "game/frame/singletons/Singleton.h"
#include "game/frame/singletons/SingletonSceneActor.h"

namespace {

class LongLived : public MonoSingleton<LongLived> {};
class PerScene : public MonoDestroySingleton<PerScene> {};
class SceneActor : public SingletonSceneActor<SceneActor> {};
class Unique : public KTSingleton<Unique> {};

// Runs during static initialisation, so the names are registered before a test starts. The tests
// expect these full names in object names and messages.
const auto names = [] {
    SR_TYPE(LongLived).Name("Tests.LongLived");
    SR_TYPE(PerScene).Name("Tests.PerScene");
    SR_TYPE(SceneActor).Name("Tests.SceneActor");
    SR_TYPE(Unique).Name("Tests.Unique");
    return true;
}();

// Puts a component into the scene without going through Instance, as if the scene had contained it
// from the start.
template <class T>
T* Place(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

using SingletonTest = FrameTest;

TEST_F(SingletonTest, MonoSingletonCreatesAPersistentObjectNamedAfterTheFullTypeName) {
    LongLived* first = LongLived::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Tests.LongLived");

    engine::SceneManager::LoadScene("Next");
    Frames(1);

    EXPECT_EQ(LongLived::Instance(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LongLived>().size(), 1u);
}

TEST_F(SingletonTest, MonoSingletonUsesTheOneInTheSceneAndKeepsIt) {
    LongLived* placed = Place<LongLived>("Placed");
    // This call both adopts the placed component and makes it outlive the scene load below.
    EXPECT_EQ(LongLived::Instance(), placed);

    engine::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_EQ(LongLived::Instance(), placed);
}

TEST_F(SingletonTest, MonoSingletonWithADuplicateReturnsTheFirstWithoutKeepingIt) {
    LongLived* first = Place<LongLived>("First");
    Place<LongLived>("Second");
    // With two candidates the first is returned but not made persistent, so the scene load removes
    // both.
    EXPECT_EQ(LongLived::Instance(), first);

    engine::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<LongLived>().empty());
}

TEST_F(SingletonTest, MonoSingletonReturnsNoneOnceItsInstanceIsDestroyed) {
    LongLived* first = LongLived::Instance();
    engine::Object::Destroy(first->gameObject());
    Frames(1);

    // Once its instance has been destroyed, the type returns null and does not create a
    // replacement.
    EXPECT_EQ(LongLived::Instance(), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<LongLived>().empty());

    // A new component of the type leaves the quitting state.
    LongLived* again = Place<LongLived>("Again");
    EXPECT_EQ(LongLived::Instance(), again);
}

TEST_F(SingletonTest, MonoDestroySingletonIsMadeAgainInEachScene) {
    // Without another root, index 0 would be trivial; with one, it shows that the new object was
    // moved to the front.
    engine::GameObject::Create("Existing root");
    PerScene* first = PerScene::Instance();
    ASSERT_NE(first, nullptr);
    // The short type name is used here, not the registered full name as with MonoSingleton.
    EXPECT_EQ(first->gameObject()->name, "PerScene");
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(PerScene::Instance(), first);
    // The reference turns false when its object is destroyed but keeps the id. Comparing ids is
    // reliable where a raw pointer is not, since a new object may get the old address.
    engine::Ref<PerScene> firstRef(first);

    engine::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_FALSE(firstRef);
    engine::GameObject::Create("Root of the next scene");
    PerScene* second = PerScene::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstRef.id());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);

    engine::SceneManager::LoadScene("Third");
    Frames(1);
    PerScene* placed = Place<PerScene>("Placed");
    EXPECT_EQ(PerScene::Instance(), placed);
}

TEST_F(SingletonTest, KTSingletonThrowsOnTwoAndRepairsAMissingOneWithAnError) {
    Place<Unique>("A");
    Place<Unique>("B");
    try {
        Unique::Instance();
        FAIL() << "two instances must throw";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "多个同类单例【Tests.Unique】");
    }

    // Removes both placed instances, so the next call finds none. The log is cleared as well, so
    // the error found below must come from that call.
    engine::Runtime::Reset();
    engine::Log::Clear();
    Unique* created = Unique::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "没有的Instance仍然在呼叫？"));
    EXPECT_EQ(created->gameObject()->name, "Unique");
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    // The repaired instance also survives a scene load.
    EXPECT_EQ(Unique::Instance(), created);
}

TEST_F(SingletonTest, SceneActorDuplicateRemovesOnlyItsComponent) {
    SceneActor* first = Place<SceneActor>("First");
    engine::GameObject* secondObject = engine::GameObject::Create("Second");
    secondObject->AddComponent<SceneActor>();
    Frames(1);

    EXPECT_EQ(SceneActor::Instance(), first);
    // The duplicate loses its component after a frame, while its object stays, so other components
    // on it would not be lost.
    EXPECT_EQ(secondObject->GetComponent<SceneActor>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Second"), secondObject);
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "is nothing"));
}

TEST_F(SingletonTest, SceneActorMissingIsCreatedWithAnError) {
    // Nothing is placed beforehand, so this call has to create the object and log an error.
    SceneActor* created = SceneActor::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "Tests.SceneActor");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Tests.SceneActoris nothing"));
    Frames(1);
    EXPECT_EQ(SceneActor::Instance(), created);
}

struct Plain {
    static inline int constructed = 0;
    Plain() { ++constructed; }
};

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceUntilReset) {
    // The counter is static and survives a runtime reset, so each test has to start it from zero.
    Plain::constructed = 0;
    Plain* first = Singleton<Plain>::Instance();
    EXPECT_EQ(Singleton<Plain>::Instance(), first);
    EXPECT_EQ(Plain::constructed, 1);

    engine::Runtime::Reset();
    Singleton<Plain>::Instance();
    // The reset dropped the first instance, so the call above constructed a second one.
    EXPECT_EQ(Plain::constructed, 2);
}

// Counts living instances, which shows destruction as well as creation.
class CountedManager : public AbsManagerSingleton<CountedManager> {
public:
    static inline int alive = 0;
    CountedManager() { ++alive; }
    ~CountedManager() override { --alive; }
    void Init() override {}
};

TEST_F(SingletonTest, ManagersAreCreatedOnFirstUseAndDroppedByAReset) {
    CountedManager::alive = 0;
    CountedManager* first = CountedManager::Instance();
    EXPECT_EQ(CountedManager::Instance(), first);
    EXPECT_EQ(CountedManager::alive, 1);
    // The class does not override this wait, and the inherited one is already complete without a
    // frame being run.
    EXPECT_TRUE(first->AfterInitWait().IsCompletedSuccessfully());

    engine::Runtime::Reset();
    // Checked before Instance is called again, which proves that the reset itself destroys the
    // manager.
    EXPECT_EQ(CountedManager::alive, 0);
    CountedManager::Instance();
    EXPECT_EQ(CountedManager::alive, 1);
}

}  // namespace
