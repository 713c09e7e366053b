/*
 * Pins down when the engine calls the hooks of components and when destroyed objects disappear.
 * Most tests attach Recorders, run a few frames and compare the journal with the exact expected
 * sequence. Small local components act from inside Update, because destroying or creating objects
 * during a frame is where the order matters most. The last tests cover component searches, hook
 * detection and the comparison of references.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreFixture.h"
#include "engine/core/Transform.h"

using namespace engine;

using Journal = std::vector<std::string>;

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrameAndRefsReadEmptyAfter) {
    Journal journal;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&journal);
    GameObject* child = GameObject::Create("child", go->transform());
    Ref<GameObject> ref = go;
    Ref<Transform> childRef = child->transform();

    struct Killer : Component {
        Ref<GameObject> victim;
        Ref<Transform> victimChild;
        bool seenAfterDestroy = false;
        bool aliveAfterDestroy = true;
        bool childAliveAfterDestroy = true;
        int frame = 0;
        void Update() override {
            // Acts only in the second Update, so the victim has already had a full frame and its
            // Start is out of the way.
            if (++frame != 2) return;
            Object::Destroy(victim);
            // Read right after Destroy, in the same Update: the reference still converts to true,
            // but IsAlive is already false, for the child as well although only its parent was
            // passed in.
            seenAfterDestroy = static_cast<bool>(victim);
            aliveAfterDestroy = victim.IsAlive();
            childAliveAfterDestroy = victimChild.IsAlive();
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = go;
    killer->victimChild = childRef;
    EXPECT_TRUE(killer->victim.IsAlive());
    Frames(1);  // Start
    // Drops the entries of creation and of the first frame, so the journal holds just the frame of
    // the destruction.
    journal.clear();
    Frames(1);

    EXPECT_TRUE(killer->seenAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(killer->aliveAfterDestroy) << "but is no longer alive";
    EXPECT_FALSE(killer->childAliveAfterDestroy);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // The victim's Update ran before the killer's (creation order); then only the destroy hooks.
    EXPECT_EQ(journal, (Journal{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(CoreTest, DestroyedComponentStopsReceivingHooksInTheSameFrame) {
    Journal journal;
    struct First : Component {
        Ref<Component> other;
        // Created first, so this Update runs before the second object's turn in the same pass.
        void Update() override { Object::Destroy(other); }
    };
    auto* first = GameObject::Create("first")->AddComponent<First>();
    auto* second = GameObject::Create("second")->AddComponent<Recorder>(&journal);
    first->other = second;
    Frames(1);
    // Started before the first Update pass, then no Update or LateUpdate once destroyed.
    EXPECT_EQ(journal,
              (Journal{"second:Awake", "second:OnEnable", "second:Start", "second:OnDisable", "second:OnDestroy"}));
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref = go;
    // 0.1 s is six frames of 1/60 s. Checking after five and after seven leaves a frame on either
    // side, so rounding of the time cannot decide the result.
    Object::Destroy(go, 0.1f);
    Frames(5);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, HookOrderForObjectsCreatedDuringAFrame) {
    Journal journal;
    struct Spawner : Component {
        Journal* journal = nullptr;
        int frame = 0;
        void Update() override {
            // Awake and OnEnable run inside AddComponent, in the middle of the Update pass. Start
            // has to wait for the next frame, and so do Update and LateUpdate.
            if (++frame == 1) GameObject::Create("late")->AddComponent<Recorder>(journal);
        }
    };
    GameObject::Create("early")->AddComponent<Recorder>(&journal);
    // Created after the early object, which is why early:Update comes before late:Awake in the
    // journal.
    GameObject::Create("spawner")->AddComponent<Spawner>()->journal = &journal;
    Frames(2);
    EXPECT_EQ(journal, (Journal{"early:Awake", "early:OnEnable",
                                // frame 1: the early one starts; the late one is created during Update
                                "early:Start", "early:Update", "late:Awake", "late:OnEnable", "early:LateUpdate",
                                // frame 2: the late one starts before its first Update
                                "late:Start", "early:Update", "late:Update", "early:LateUpdate",
                                "late:LateUpdate"}));
}

TEST_F(CoreTest, ActiveInHierarchyCascadesEnableAndDisable) {
    Journal journal;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    // Switched off before its Recorder is added, so that component starts without an Awake.
    grandchild->SetActive(false);
    root->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    grandchild->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}))
        << "an inactive object's components are not awoken";

    journal.clear();
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The grandchild writes nothing, as it was never enabled and so has nothing to disable.
    EXPECT_EQ(journal, (Journal{"root:OnDisable", "child:OnDisable"}));

    journal.clear();
    // Changes only the object's own flag; whether it is active in the hierarchy also depends on
    // its parents, and the root is still off.
    grandchild->SetActive(true);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(journal.empty()) << "still under an inactive parent";

    root->SetActive(true);
    // Parents come before children. Root and child are only enabled again, while the grandchild is
    // awoken here for the first time.
    EXPECT_EQ(journal, (Journal{"root:OnEnable", "child:OnEnable", "grandchild:Awake", "grandchild:OnEnable"}));

    journal.clear();
    Frames(1);
    // No frame has run so far, so Start is still due and comes before the first Update.
    EXPECT_EQ(journal.front(), "root:Start");
}

TEST_F(CoreTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    Journal journal;
    GameObject* go = GameObject::Create("a");
    // On an active object AddComponent would call OnEnable at once; switching the object off first
    // leaves room to disable the component before it is awoken.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    go->SetActive(true);
    Frames(1);
    // Awake depends on the object being active, while OnEnable, Start and the frame hooks also
    // wait for the component's own flag.
    EXPECT_EQ(journal, (Journal{"a:Awake"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal journal;
    // Created before the Recorder, so its exception comes first; if it ended the Update pass,
    // "r:Update" would be missing.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>(&journal);
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:Update"), journal.end());
}

TEST_F(CoreTest, GetComponentFamilyHonoursOrderAndInactiveFlag) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    auto* ra1 = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    a->SetActive(false);

    // Skips a1, whose parent a is inactive, and goes on to b.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    // With inactive objects included the search goes depth first: a1 below a comes before b,
    // although b is nearer to the root.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{ra1, rb}));
    EXPECT_EQ(a1->transform()->GetComponentInParent<Transform>(true), a1->transform());
    // The search upwards begins at the object itself, not at its parent.
    EXPECT_EQ(rb->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{rb}));
    // The order is that of the game objects: b was created before a1, although ra1 was added
    // before rb.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{rb, ra1})) << "creation order";
}

TEST_F(CoreTest, FrameHooksWithoutOverrideAreNotDispatched) {
    struct Plain : Component {};
    struct Updating : Component {
        void Update() override {}
    };
    // The flags depend on whether a type overrides the hook, not on what the override does: the
    // empty Update above counts.
    EXPECT_FALSE(ComponentType::Of<Plain>().hasUpdate);
    EXPECT_TRUE(ComponentType::Of<Updating>().hasUpdate);
    EXPECT_FALSE(ComponentType::Of<Updating>().hasLateUpdate);
    EXPECT_TRUE(ComponentType::Of<Recorder>().hasLateUpdate);
}

TEST_F(CoreTest, RefsCompareAndHashByObject) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra = a, ra2 = a, rb = b;
    // A reference to a base type still compares equal to one of the derived type when both refer
    // to the same object.
    Ref<Object> base = ra;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(base == ra);
    // Equal references must have equal hashes to work as keys in unordered containers.
    EXPECT_EQ(std::hash<Ref<GameObject>>()(ra), std::hash<Ref<GameObject>>()(ra2));
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    EXPECT_TRUE(ra == rb) << "two destroyed objects both read empty";
    // Access through an empty reference throws instead of reading the freed object.
    EXPECT_THROW(ra->name, MissingReferenceError);
}
