/*
 * Checks that a level's captured lightmaps, renderer slots and fog are written back to the scene
 * when the level is enabled, and that a level leaving the scene takes out only its own lightmaps.
 * A test authors a level, spoils the scene's settings, switches the root off and on and reads what
 * came back. Those settings are global, so the order in which levels are authored, enabled and
 * destroyed decides the outcome.
 */
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/world/level/CustomLightMap.h"
#include "support/IsolatedTest.h"

using namespace engine;

namespace {

// A level root with a baked renderer, an unbaked one and a baked one under an inactive child, captured in a
// scene with two lightmaps and linear fog.
class CustomLightMapTest : public IsolatedTest {
protected:
    // Plain pointers to objects the scene owns; baked must not be used once a test has destroyed
    // its object.
    struct Level {
        GameObject* root;
        CustomLightMap* capture;
        MeshRenderer* baked;
        MeshRenderer* unbaked;
        MeshRenderer* hidden;
    };
    // The order matters. The component is added before the lightmaps are filled in, or its
    // enabling would wipe them, and ReadSon runs after the renderers have their slots and the one
    // child is switched off.
    Level Author(const std::string& name, std::shared_ptr<Texture2D> first, std::shared_ptr<Texture2D> second,
                 bool fog) {
        Level level;
        level.root = GameObject::Create(name);
        level.capture = level.root->AddComponent<CustomLightMap>();  // enabled empty: clears the scene's
        LightmapSettings::lightmaps() = {{first.get(), nullptr, nullptr}, {second.get(), nullptr, nullptr}};
        RenderSettings& scene = RenderSettings::current();
        scene.fog = fog;
        scene.fogColor = {0.2f, 0.4f, 0.6f, 1};
        scene.fogStartDistance = 50;
        scene.fogEndDistance = 400;
        level.baked = GameObject::Create("baked", level.root->transform())->AddComponent<MeshRenderer>();
        level.baked->lightmapIndex = 1;
        level.baked->lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
        level.unbaked = GameObject::Create("unbaked", level.root->transform())->AddComponent<MeshRenderer>();
        GameObject* off = GameObject::Create("off", level.root->transform());
        level.hidden = GameObject::Create("hidden", off->transform())->AddComponent<MeshRenderer>();
        level.hidden->lightmapIndex = 0;
        off->SetActive(false);
        level.capture->ReadSon();
        // The lightmap settings hold bare pointers, so the fixture keeps the textures alive even
        // when a caller passes temporaries.
        textures.push_back(first);
        textures.push_back(second);
        return level;
    }
    static std::shared_ptr<Texture2D> Map() { return std::make_shared<Texture2D>(2, 2); }
    // Switching off and on again runs the enable step anew, which is what writes the captured
    // lighting back.
    static void Reenable(GameObject* root) {
        root->SetActive(false);
        root->SetActive(true);
    }

    std::vector<std::shared_ptr<Texture2D>> textures;
};

TEST_F(CustomLightMapTest, EnablingTheLevelPutsItsLightmapsSlotsAndFogBack) {
    auto a = Map(), b = Map();
    Level level = Author("level", a, b, true);
    ASSERT_EQ(level.capture->lightMapInfoList.size(), 1u) << "unbaked and inactive renderers are not captured";
    ASSERT_EQ(level.capture->LightDataInfoList.size(), 2u);

    // The captured values are spoiled first, so a later match can only come from the level.
    LightmapSettings::lightmaps().clear();
    level.baked->lightmapIndex = 0;
    level.baked->lightmapScaleOffset = {1, 1, 0, 0};
    level.unbaked->lightmapIndex = 4;
    RenderSettings::current().fog = false;
    Reenable(level.root);
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, a.get());
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, b.get());
    EXPECT_EQ(level.baked->lightmapIndex, 1);
    EXPECT_EQ(level.baked->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(level.unbaked->lightmapIndex, 4) << "a renderer without lightmap keeps its slot";
    EXPECT_FALSE(RenderSettings::current().fog) << "the fog waits for the end of the frame";
    // Changed between the enabling and the frame: reading 400 afterwards shows that the fog was
    // written during that frame.
    RenderSettings::current().fogEndDistance = 1;
    Frames(1);
    EXPECT_TRUE(RenderSettings::current().fog);
    EXPECT_FLOAT_EQ(RenderSettings::current().fogEndDistance, 400);

    // A renderer gone since is skipped; the level's end takes its lightmaps out of the scene.
    Object::DestroyImmediate(level.baked->gameObject());
    Reenable(level.root);
    Frames(1);
    Object::DestroyImmediate(level.root);
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
}

TEST_F(CustomLightMapTest, ALevelWithoutFogTurnsItOffAndTheLaterLevelsLightingWins) {
    Level foggy = Author("foggy", Map(), Map(), true);
    Level clear = Author("clear", Map(), Map(), false);
    // Authoring the second level replaced the scene's lightmaps and fog, so the foggy level is
    // enabled again to be the one in force.
    Reenable(foggy.root);
    Frames(1);
    // 7 differs from the 50 that both levels captured, so a level without fog that wrote its start
    // distance anyway would be noticed.
    RenderSettings::current().fogStartDistance = 7;
    Reenable(clear.root);
    Frames(1);
    EXPECT_FALSE(RenderSettings::current().fog);
    EXPECT_FLOAT_EQ(RenderSettings::current().fogStartDistance, 7) << "the other fog settings stay";
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, clear.capture->LightDataInfoList[0].lightMap.get());
    Object::DestroyImmediate(foggy.root);
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 2u) << "another level's lightmaps are not this one's to take";
}

}  // namespace
