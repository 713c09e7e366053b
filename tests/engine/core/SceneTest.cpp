/*
 * Drives scene loading through a stand-alone loader callback and checks what is destroyed, what
 * survives and when the switch happens. Called between frames, a load is complete when the call
 * returns; called from a component's Update, it has taken effect once that frame is over.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace engine;

namespace {

struct Keeper : Component {};

}  // namespace

TEST_F(CoreTest, LoadSceneUnloadsTheOldSceneButKeepsPersistentObjects) {
    std::vector<std::string> journal;
    std::vector<std::string> loaded;
    // Returning false marks the load as failed; objects created in the callback land in the new
    // scene.
    SceneManager::SetLoader([](const std::string& name, Scene&) {
        if (name != "Level") return false;
        GameObject::Create("level root");
        return true;
    });
    SceneManager::AddSceneLoaded([&loaded](Scene& s) { loaded.push_back(s.name()); });

    GameObject* temporary = GameObject::Create("temporary");
    temporary->AddComponent<Recorder>(&journal);
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Keeper>();
    Object::DontDestroyOnLoad(kept);
    // The reference turns false once its object is destroyed, which the raw pointer cannot show.
    Ref<GameObject> temporaryRef = temporary;

    SceneManager::LoadScene("Level");
    EXPECT_FALSE(temporaryRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"temporary:Awake", "temporary:OnEnable", "temporary:OnDisable",
                                                 "temporary:OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    EXPECT_NE(GameObject::Find("level root"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(Object::FindObjectOfType<Keeper>(), kept->GetComponent<Keeper>());

    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nowhere"));
    // The count is still 1 from Level, so the callback did not run again.
    EXPECT_EQ(loaded.size(), 1u) << "a failed load is not announced";
    SceneManager::SetLoader(nullptr);
}

TEST_F(CoreTest, LoadSceneInsideAFrameWaitsForItsEnd) {
    struct Loader : Component {
        bool stillThere = false;
        void Update() override {
            SceneManager::LoadScene("Next");
            stillThere = gameObject()->scene()->isLoaded();
        }
    };
    // Held as a Ref because the component goes away with its scene during the frame below.
    Ref<Loader> loader = GameObject::Create("loader")->AddComponent<Loader>();
    Frames(1);
    EXPECT_FALSE(loader);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}
