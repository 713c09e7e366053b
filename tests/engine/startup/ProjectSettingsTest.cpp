/*
 * Loads small JSON settings files from the test's data folder and checks the engine-wide tables
 * they fill: layer names, tags, sorting layers and the layer pairs whose collisions are ignored.
 * One test reads the tables back after a good file. The other loads bad files and expects each to
 * end in a ContentError that carries the file and the path of the field.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Tags.h"
#include "engine/physics/Physics.h"
#include "engine/startup/ProjectSettings.h"
#include "engine/ui/graphics/SortingLayer.h"
#include "support/IsolatedTest.h"

namespace engine {
namespace {

class ProjectSettingsTest : public IsolatedTest {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::filesystem::create_directories(dataDir);
        const auto file = dataDir / "ProjectSettings.json";
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(ProjectSettingsTest, NamesLayersAddsTagsAndIgnoresTheListedPairs) {
    ProjectSettings::Load(Write(R"({"layers": {"8": "road", "14": "CarBlinking", "11": "Trap"},
                                    "tags": ["pipe"], "sortingLayers": ["Background", "OverUI"],
                                    "ignoredCollisions": [["CarBlinking", "Trap"]]})"));
    EXPECT_EQ(8, LayerMask::NameToLayer("road"));
    EXPECT_EQ(14, LayerMask::NameToLayer("CarBlinking"));
    EXPECT_TRUE(Tags::Exists("pipe"));
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), SortingLayer::GetLayerValueFromName("OverUI"));
    // The file lists the pair once, by name; the ignore must hold in both argument orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(14, 11));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 14));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 14)) << "a blinking vehicle still stands on the road";
}

TEST_F(ProjectSettingsTest, ABadEntryNamesTheFileAndTheField) {
    // Balanced JSON nested 100000 arrays deep, which must end in a ContentError with an empty
    // path. The case table points into this string, so it has to outlive the loop.
    const std::string deep = R"({"tags": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"layers": {"3": "road"}})", "layers.3"},
        {R"({"layers": {"9": 4}})", "layers.9"},
        {R"({"tags": ["pipe", 2]})", "tags"},
        {R"({"sortingLayers": "OverUI"})", "sortingLayers"},
        {R"({"sortingLayers": ["OverUI", ""]})", "sortingLayers"},
        {R"({"ignoredCollisions": [["road"]]})", "ignoredCollisions.0"},
        {R"({"ignoredCollisions": [["road", "nowhere"]]})", "ignoredCollisions.0"},
        {"[1, 2", ""},
        {deep.c_str(), ""},
    };
    for (const Case& c : cases) {
        // Names layer 8 before each load, so "road" resolves in the collision cases and "nowhere"
        // is the one unknown name.
        LayerMask::SetLayerName(8, "road");
        const auto file = Write(c.text);
        try {
            ProjectSettings::Load(file);
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(file.string(), e.file());
            EXPECT_EQ(c.path, e.path()) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
