#include "CoreFixture.h"
#include "engine/core/EnabledList.h"

using namespace engine;

namespace {

class Listed : public Component {
public:
    void OnEnable() override { detail::EnabledList<Listed>::Add(this); }
    void OnDisable() override { detail::EnabledList<Listed>::Remove(this); }
};

std::vector<Listed*> Live() {
    std::vector<Listed*> live;
    for (const Ref<Listed>& r : detail::EnabledList<Listed>::Items()) live.push_back(r.get());
    return live;
}

}  // namespace

TEST_F(CoreTest, EnabledListKeepsEnableOrderAndIsEmptiedByReset) {
    auto* a = GameObject::Create("a")->AddComponent<Listed>();
    auto* b = GameObject::Create("b")->AddComponent<Listed>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Live(), (std::vector<Listed*>{b, a}));
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Live(), (std::vector<Listed*>{a}));
    // Reset frees objects without their hooks: the list must not keep their (now empty) entries.
    Runtime::Reset();
    EXPECT_TRUE(detail::EnabledList<Listed>::Items().empty());
}
