/*
 * Writes JSON files into a content folder and loads them through Resources to check caching, error
 * reports and the choice of content root. A successful load is kept by path, so later loads return
 * the same object until UnloadAll or a runtime reset drops it. A missing file or a wrong type
 * gives an empty result and a logged error, while malformed content throws a ContentError and is
 * logged too. Failures are not kept, so a corrected file loads on the next try.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ContentFolderTest.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace resources_test {

struct Row {
    int id = 0;
    std::string name;
};

class Table : public engine::DataAsset {
public:
    ~Table() override;
    int version = 1;
    std::vector<Row> rows;
};
Table::~Table() = default;

// It has a version field just as Table does, so the file in the type test would suit either class.
// Only the type already loaded for that path can cause the refusal.
class OtherTable : public engine::DataAsset {
public:
    ~OtherTable() override;
    int version = 0;
};
OtherTable::~OtherTable() = default;

const bool typesRegistered = [] {
    SR_TYPE(Row, id, name);
    SR_TYPE(Table, version, rows);
    SR_TYPE(OtherTable, version);
    return true;
}();

}  // namespace resources_test

namespace {

using engine::Log;
using engine::LogLevel;
using engine::Resources;
using resources_test::OtherTable;
using resources_test::Table;

class ResourcesTest : public ContentFolderTest {};

TEST_F(ResourcesTest, LoadsTheFileOnceAndHandsBackTheSameAsset) {
    Write("Datacrate_2/Table", R"({"version": 3, "rows": [{"id": 7, "name": "seven"}]})");
    engine::Ref<Table> first = Resources::Load<Table>("Datacrate_2/Table");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->version, 3);
    ASSERT_EQ(first->rows.size(), 1u);
    EXPECT_EQ(first->rows[0].name, "seven");
    // The asset is named after the last part of its path, without the folder.
    EXPECT_EQ(first->name, "Table");

    Write("Datacrate_2/Table", R"({"version": 4})");  // not read again
    EXPECT_EQ(Resources::Load<Table>("Datacrate_2/Table").get(), first.get());
    EXPECT_EQ(first->version, 3);

    Resources::UnloadAll();
    // The Ref does not keep the asset loaded: UnloadAll empties it at once, with no frame in
    // between.
    EXPECT_FALSE(first);
    engine::Ref<Table> second = Resources::Load<Table>("Datacrate_2/Table");
    EXPECT_EQ(second->version, 4);

    // A runtime reset starts from nothing: the table is read again afterwards.
    Write("Datacrate_2/Table", R"({"version": 5})");
    engine::Runtime::Reset();
    EXPECT_FALSE(second);
    EXPECT_EQ(Resources::Load<Table>("Datacrate_2/Table")->version, 5);
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyLoggedAndTriedAgain) {
    EXPECT_FALSE(Resources::Load<Table>("Datacrate_2/Absent"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no resource \"Datacrate_2/Absent\""));
    // An empty object is enough for a Table, since fields left out are no error.
    Write("Datacrate_2/Absent", "{}");
    EXPECT_TRUE(Resources::Load<Table>("Datacrate_2/Absent"));
}

TEST_F(ResourcesTest, MalformedContentNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* path;
        const char* problem;
    };
    // A fault in one field gives that field's path, such as rows[1].id for the second row. A fault
    // in the whole text, unparseable or not an object, gives an empty path.
    const Case cases[] = {
        {R"({"version": 1, "rows": [{"id": 1}, {"id": "two"}]})", "rows[1].id", "expected an integer"},
        {R"({"version": 1, "colums": []})", "colums", "no field"},
        {R"({"version": 1, "rows": )", "", "not valid JSON"},
        {R"([1, 2])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Resources::UnloadAll();
        // Without clearing, the log check below could be met by the error of an earlier case, as
        // every case uses the same file name.
        Log::Clear();
        Write("Broken", c.text);
        try {
            Resources::Load<Table>("Broken");
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), (root_ / "Resources" / "Broken.json").string());
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "Broken.json"));
        }
    }
    // A broken file is not kept: once mended it loads.
    Write("Broken", R"({"version": 2})");
    EXPECT_EQ(Resources::Load<Table>("Broken")->version, 2);
}

TEST_F(ResourcesTest, APathLoadedAsOneTypeIsNotHandedOutAsAnother) {
    Write("Shared", R"({"version": 5})");
    ASSERT_TRUE(Resources::Load<Table>("Shared"));
    // The request gives an empty result and does not throw or read the file a second time as the
    // other type.
    EXPECT_FALSE(Resources::Load<OtherTable>("Shared"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"Shared\" is loaded as another type"));
}

// Runs without the content folder fixture and changes settings itself. The last Reset keeps
// /elsewhere from reaching later tests; the checks are EXPECTs, which do not leave early, so it is
// reached even when one fails.
TEST(ResourcesRootTest, TheContentRootIsASettingWithTheSourceTreeAsDefault) {
    engine::Settings::Reset();
    EXPECT_TRUE(std::filesystem::exists(Resources::ContentRoot() / "Resources"));
    engine::Settings::Set("content-dir", "/elsewhere");
    // FileOf only builds the path, adding the Resources folder and the .json ending, so the folder
    // need not exist.
    EXPECT_EQ(Resources::FileOf("Datacrate_2/SO_Item"),
              std::filesystem::path("/elsewhere/Resources/Datacrate_2/SO_Item.json"));
    engine::Settings::Reset();
}

}  // namespace
