/*
 * Writes small catalogues to the temporary folder, reads them with AssetCatalog::FromFile and
 * checks lookups, dependency order and the errors for bad input. Good text gives a catalogue to
 * query; bad text must throw a ContentError that carries the file and the path of the faulty
 * entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentError.h"

namespace {

std::filesystem::path WriteCatalog(const std::string& name, const std::string& text) {
    const auto file = std::filesystem::temp_directory_path() / ("sr_catalog_" + name + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. Reusing a name replaces the earlier content.
    std::ofstream(file) << text;
    return file;
}

TEST(AssetCatalog, FindsByKeyOrGuidAndWalksDependencies) {
    const auto file = WriteCatalog("ok", R"({"entries": [
        {"key": "level", "guid": "g-level", "file": "Levels/L.json", "dependencies": ["road", "sky"], "remote": true},
        {"key": "road", "file": "Levels/Road.json", "dependencies": ["sky"]},
        {"key": "sky", "file": "Levels/Sky.json", "dependencies": ["level"]},
        {"key": "lonely", "file": "Lonely.json"}
    ]})");
    const engine::AssetCatalog catalog = engine::AssetCatalog::FromFile(file);
    ASSERT_NE(catalog.Find("g-level"), nullptr);
    EXPECT_EQ(catalog.Find("g-level"), catalog.Find("level"));
    EXPECT_TRUE(catalog.Find("level")->remote);
    EXPECT_FALSE(catalog.Find("road")->remote);
    // File paths in a catalogue are relative to the folder the catalogue is in.
    EXPECT_EQ(catalog.Find("road")->file, file.parent_path() / "Levels/Road.json");
    EXPECT_EQ(catalog.Find("nothing"), nullptr);

    // A cycle is walked once; unknown keys are skipped.
    std::vector<std::string> keys;
    // level brings in road and sky, and sky's link back to level adds nothing. The later request
    // for sky is already met, so only lonely is added.
    for (const auto* entry : catalog.WithDependencies({"level", "nothing", "sky", "lonely"})) keys.push_back(entry->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "road", "sky", "lonely"}));
}

TEST(AssetCatalog, MalformedCatalogueNamesTheEntry) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Keys and GUIDs share one set of names, so a GUID equal to an earlier key is a duplicate. A
    // dependency must name an existing entry. Text that does not parse has no place to point to,
    // so its path is empty.
    const Case cases[] = {
        {R"({"entries": [{"key": "a", "file": "a.json"}, {"file": "b.json"}]})", "entries[1]"},
        {R"({"entries": [{"key": "a", "file": 3}]})", "entries[0].file"},
        {R"({"entries": [{"key": "a", "file": "a"}, {"key": "b", "guid": "a", "file": "b"}]})", "entries[1]"},
        {R"({"entries": [{"key": "a", "file": "a", "dependencies": ["b"]}]})", "entries[0].dependencies[0]"},
        {R"({"entries": {}})", "entries"},
        {R"({"entries": [)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto file = WriteCatalog("bad", c.json);
        try {
            engine::AssetCatalog::FromFile(file);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), file.string());
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

}  // namespace
