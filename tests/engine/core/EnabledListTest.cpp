/*
 * Checks the list of enabled components that a type keeps by calling Add from OnEnable and Remove
 * from OnDisable. The tests read it through Live and change it by enabling, disabling, resetting
 * and by altering it in the middle of ForEach. The list is shared by all Listed components, so a
 * Reset has to empty it.
 */
#include "CoreFixture.h"
#include "engine/core/EnabledList.h"

using namespace engine;

namespace {

class Listed : public Component {
public:
    void OnEnable() override { detail::EnabledList<Listed>::Add(this); }
    void OnDisable() override { detail::EnabledList<Listed>::Remove(this); }
};

// Resolves the references to plain pointers so that a whole list can be compared at once; an entry
// whose object is gone would show up as null.
std::vector<Listed*> Live() {
    std::vector<Listed*> live;
    for (const Ref<Listed>& r : detail::EnabledList<Listed>::Items()) live.push_back(r.get());
    return live;
}

// Disables its victim when stepped.
class Disabler : public Listed {
public:
    Listed* victim = nullptr;
};

}  // namespace

TEST_F(CoreTest, EnabledListKeepsEnableOrderAndIsEmptiedByReset) {
    auto* a = GameObject::Create("a")->AddComponent<Listed>();
    auto* b = GameObject::Create("b")->AddComponent<Listed>();
    // Disabling takes a out and enabling appends it again, so the order turns from a, b to b, a.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Live(), (std::vector<Listed*>{b, a}));
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Live(), (std::vector<Listed*>{a}));
    // Reset frees objects without their hooks: the list must not keep their (now empty) entries.
    Runtime::Reset();
    EXPECT_TRUE(detail::EnabledList<Listed>::Items().empty());
}

TEST_F(CoreTest, EnabledListForEachSurvivesStepsThatChangeTheList) {
    auto* a = GameObject::Create("a")->AddComponent<Listed>();
    auto* killer = GameObject::Create("killer")->AddComponent<Disabler>();
    auto* b = GameObject::Create("b")->AddComponent<Listed>();
    auto* c = GameObject::Create("c")->AddComponent<Listed>();
    killer->victim = a;
    std::vector<Listed*> stepped;
    detail::EnabledList<Listed>::ForEach([&](Listed& l) {
        stepped.push_back(&l);
        // The list is a, killer, b, c at this point. Removing a from the front must not make the
        // loop jump over c, which is still stepped.
        if (auto* d = dynamic_cast<Disabler*>(&l)) {
            d->victim->SetEnabled(false);  // one already stepped: must not shift the rest
            b->SetEnabled(false);          // one still ahead: skipped, not stepped
        }
    });
    EXPECT_EQ(stepped, (std::vector<Listed*>{a, killer, c}));
    EXPECT_EQ(Live(), (std::vector<Listed*>{killer, c}));
}
