/*
 * Holds ComponentCast to the results of dynamic_cast, pointer for pointer, over a set of class
 * layouts: single inheritance, interfaces beside Component, virtual bases and ambiguous bases.
 * WithEveryShape builds one object with all the layouts and ExpectSameForEveryTarget casts a
 * component to each target type. The tests differ in what they do to the cache between casts:
 * repeat them, copy or rebuild the objects, add many new types, cast inside a destructor or cast
 * from a second thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <typeinfo>
#include <utility>

#include "CoreFixture.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Interfaces that are not components, mixed in beside Component.
struct IScalable {
    virtual ~IScalable() = default;
    float scale = 1.0f;
};
struct IColored {
    virtual ~IColored() = default;
    int color = 0;
};
// Reached through virtual bases: its place in the object differs between most-derived types.
struct IShared {
    virtual ~IShared() = default;
    int shared = 0;
};
struct ILeft : virtual IShared {};
struct IRight : virtual IShared {};
// Reached twice without virtual inheritance: dynamic_cast finds it ambiguous and gives null.
struct ITwice {
    virtual ~ITwice() = default;
};
struct TwiceLeft : ITwice {};
struct TwiceRight : ITwice {};

struct Plain : Component {};
struct Shape : Component {
    int corners = 0;
};
struct Box : Shape {};
// Two levels below Shape and final, so a cast to it can only succeed on exactly this type.
struct RoundBox final : Box {
    float radius = 0.5f;
};
struct Tinted : Shape, IColored {};
struct InterfaceFirst : IScalable, Component, IColored {};  // the Component subobject is not at the start
struct Diamond : Component, ILeft, IRight {};
// Other base order than Diamond, one more interface and padding, so IShared can lie at a different
// offset. An offset learnt from one type must not be used for the other.
struct WideDiamond : Component, IScalable, IRight, ILeft {
    char padding[40] = {};
};
// A cast to ITwice gives null here, while TwiceLeft occurs once and is found.
struct Ambiguous : Component, TwiceLeft, TwiceRight {};
struct RectLike : Transform, IScalable {};  // takes the place of the plain Transform

// Runs the lambda once for each target type. Comparing the pointers, not just whether they are
// null, also catches a right type at a wrong offset. The const form is checked too.
template <class... Targets>
void ExpectSameAsDynamicCast(Component* c) {
    const Component* constC = c;
    // typeid on a dereferenced null pointer throws std::bad_typeid, so null gets its name by hand.
    const std::string shown = c ? typeid(*c).name() : "null";
    (
        [&] {
            EXPECT_EQ(ComponentCast<Targets>(c), dynamic_cast<Targets*>(c)) << shown << " as " << typeid(Targets).name();
            EXPECT_EQ(ComponentCast<const Targets>(constC), dynamic_cast<const Targets*>(constC))
                << shown << " as const " << typeid(Targets).name();
        }(),
        ...);
}

void ExpectSameForEveryTarget(Component* c) {
    ExpectSameAsDynamicCast<Object, Component, Transform, RectLike, Plain, Shape, Box, RoundBox, Tinted, InterfaceFirst,
                            Diamond, WideDiamond, Ambiguous, IScalable, IColored, IShared, ILeft, IRight, ITwice,
                            TwiceLeft>(c);
}

// The order matters, since tests pick components by index: Tinted is 4 and Diamond is 6. RectLike
// replaces the Transform the object was created with, so it takes index 0 and the ten calls leave
// ten components, not eleven.
GameObject* WithEveryShape(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectLike>();
    go->AddComponent<Plain>();
    go->AddComponent<Box>();
    go->AddComponent<RoundBox>();
    go->AddComponent<Tinted>();
    go->AddComponent<InterfaceFirst>();
    go->AddComponent<Diamond>();
    go->AddComponent<WideDiamond>();
    go->AddComponent<Ambiguous>();
    go->AddComponent<Shape>();
    return go;
}

}  // namespace

TEST_F(CoreTest, ComponentCastGivesWhatDynamicCastGives) {
    GameObject* go = WithEveryShape("shapes");
    ASSERT_EQ(go->components().size(), 10u);
    // The first round fills the cache, the later ones read it.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (Component* c : go->components()) ExpectSameForEveryTarget(c);
    }
    ExpectSameForEveryTarget(nullptr);

    // Diamond at index 6 is the first component with an IShared base, and GetComponent returns the
    // first match.
    EXPECT_EQ(go->GetComponent<IShared>(), dynamic_cast<IShared*>(go->components()[6]));
    // RectLike, InterfaceFirst and WideDiamond are scalable; Box, RoundBox, Tinted and Shape
    // itself count as shapes.
    EXPECT_EQ(go->GetComponents<IScalable>().size(), 3u);
    EXPECT_EQ(go->GetComponents<Shape>().size(), 4u);
    EXPECT_EQ(go->GetComponent<ITwice>(), nullptr);
    EXPECT_EQ(go->GetComponent<RectLike>(), go->transform());
}

TEST_F(CoreTest, ComponentCastOnCopiesAndOnObjectsBuiltLater) {
    GameObject* original = WithEveryShape("original");
    for (Component* c : original->components()) ExpectSameForEveryTarget(c);

    GameObject* copy = Object::Instantiate(*original);
    ASSERT_EQ(copy->components().size(), original->components().size());
    for (Component* c : copy->components()) ExpectSameForEveryTarget(c);

    // Frees the first set at once, so the rebuilt components may get the same addresses; an answer
    // must not stick to an old address.
    Object::DestroyImmediate(original);
    GameObject* rebuilt = WithEveryShape("rebuilt");
    for (Component* c : rebuilt->components()) ExpectSameForEveryTarget(c);
    EXPECT_EQ(rebuilt->GetComponent<IColored>(), dynamic_cast<IColored*>(rebuilt->components()[4]));
}

namespace {

// Every N makes a distinct type, with IColored behind the Box part and therefore not at the start
// of the object.
template <int N>
struct Numbered : Box, IColored {
    char padding[N] = {};
};

// Adds Numbered<1> up to Numbered<70> for a sequence of 70. The + 1 avoids N = 0, which would
// declare an array of no elements.
template <int... N>
void AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Numbered<N + 1>>(), ...);
}

}  // namespace

TEST_F(CoreTest, ComponentCastForTypesFirstSeenAfterTheCacheFilled) {
    GameObject* early = WithEveryShape("early");
    for (Component* c : early->components()) ExpectSameForEveryTarget(c);

    // Enough new types that the tables have to grow past what they held.
    GameObject* late = GameObject::Create("late");
    AddNumbered(late, std::make_integer_sequence<int, 70>());
    // Going back to the early types after the late ones shows that growing the tables kept the
    // answers already stored.
    for (int round = 0; round < 2; ++round) {
        for (Component* c : late->components()) ExpectSameForEveryTarget(c);
        for (Component* c : early->components()) ExpectSameForEveryTarget(c);
    }
    EXPECT_EQ(late->GetComponents<IColored>().size(), 70u);
}

TEST_F(CoreTest, ComponentCastOfAComponentNotOnAnObject) {
    // These live on the stack and have no game object, so the cast has to work from the
    // component's type alone.
    RoundBox loose;
    InterfaceFirst mixed;
    ExpectSameForEveryTarget(&loose);
    ExpectSameForEveryTarget(&mixed);
}

namespace {

// A base destructor sees the object as that base only: what the cache learnt for the whole type no longer holds.
struct DyingLook {
    // Proves that the destructor ran; without it, two null pointers would look the same as no cast
    // at all.
    bool looked = false;
    IColored* cached = nullptr;
    IColored* dynamic = nullptr;
};
DyingLook dyingLook;

struct Probe : Component {
    // By the time this body runs, the ColoredProbe part and its IColored base are already
    // destroyed and the dynamic type is Probe. An offset cached for ColoredProbe would point into
    // the dead part.
    ~Probe() override {
        dyingLook = {true, ComponentCast<IColored>(this), dynamic_cast<IColored*>(static_cast<Component*>(this))};
    }
};
struct ColoredProbe : Probe, IColored {};

}  // namespace

TEST_F(CoreTest, ComponentCastInsideABaseDestructorFollowsDynamicCast) {
    GameObject* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<ColoredProbe>();
    ASSERT_EQ(go->GetComponent<IColored>(), static_cast<IColored*>(probe));
    ASSERT_EQ(go->GetComponent<IColored>(), static_cast<IColored*>(probe)) << "now from the cache";

    dyingLook = {};
    // Destroyed at once rather than at the end of the frame, so dyingLook is filled in when the
    // next lines read it.
    Object::DestroyImmediate(probe);
    ASSERT_TRUE(dyingLook.looked);
    EXPECT_EQ(dyingLook.dynamic, nullptr);
    EXPECT_EQ(dyingLook.cached, dyingLook.dynamic);

    // The null seen inside the destructor must not remain as the answer for the whole ColoredProbe
    // type.
    auto* again = go->AddComponent<ColoredProbe>();
    EXPECT_EQ(go->GetComponent<IColored>(), static_cast<IColored*>(again)) << "the cache recovers";
}

TEST_F(CoreTest, ComponentCastFromAnotherThread) {
    GameObject* go = WithEveryShape("shared");
    for (Component* c : go->components()) ExpectSameForEveryTarget(c);
    std::thread worker([go] {
        for (Component* c : go->components()) ExpectSameForEveryTarget(c);
    });
    // The test thread does nothing but wait here, so the worker's casts follow the ones above and
    // do not overlap them.
    worker.join();
}
