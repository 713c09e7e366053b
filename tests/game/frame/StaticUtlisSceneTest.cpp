/*
 * Tests the scene helpers on a small object hierarchy and the file helpers in a temporary folder.
 * Scene helpers act at once, so their results are read straight from transforms, layers and tags.
 * File helpers return tasks, which have to be stepped to completion before their result is read.
 * The two fixtures share nothing but their base class.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogViewer.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/utilities/StaticUtlis.h"
#include "tests/game/frame/TaskStepping.h"

using engine::GameObject;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

// Builds one chain of five objects, Root, Canvas, Panel, Button and Label, each the child of the
// one before, so that paths and layer changes can be followed level by level.
class StaticUtlisScene : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        root = GameObject::Create("Root");
        canvas = GameObject::Create("Canvas", root->transform());
        panel = GameObject::Create("Panel", canvas->transform());
        button = GameObject::Create("Button", panel->transform());
        label = GameObject::Create("Label", button->transform());
    }

    GameObject* root = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    GameObject* label = nullptr;
};

TEST_F(StaticUtlisScene, HierarchyPaths) {
    EXPECT_EQ(StaticUtlis::GetStagenodeFullPath(*button->transform()), "Root/Canvas/Panel/Button");
    EXPECT_EQ(StaticUtlis::GetStagenodeHierarchyPath(*button->transform()), "Canvas/Panel/Button");
    // The hierarchy path leaves out the scene root, so for the root itself nothing remains.
    EXPECT_EQ(StaticUtlis::GetStagenodeHierarchyPath(*root->transform()), "");
    // Relative to the canvas: the scene root and the canvas are left out.
    EXPECT_EQ(StaticUtlis::GetUICompentPath(*label->transform(), "Label"), "Panel/Button/Label");
    EXPECT_EQ(StaticUtlis::GetUICompentPath(*panel->transform(), "Panel"), "Panel");
    // Leaving out the root and the canvas would leave the canvas itself without a path, and the
    // name passed in is returned instead.
    EXPECT_EQ(StaticUtlis::GetUICompentPath(*canvas->transform(), "Canvas"), "Canvas");
}

TEST_F(StaticUtlisScene, SetLayerSkipsOnlyListedDirectChildren) {
    GameObject* sibling = GameObject::Create("Sibling", root->transform());
    // The grandchild in the list is still set; the listed direct child keeps its whole subtree as it was.
    StaticUtlis::SetLayer(*root, 5, {sibling, panel});
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(canvas->layer, 5);
    EXPECT_EQ(panel->layer, 5);
    EXPECT_EQ(label->layer, 5);
    EXPECT_EQ(sibling->layer, 0);

    // Here panel is a direct child of the object being set, so the list applies. It and the button
    // below it keep layer 5 from the first call.
    StaticUtlis::SetLayer(*canvas, 7, {panel});
    EXPECT_EQ(canvas->layer, 7);
    EXPECT_EQ(panel->layer, 5);
    EXPECT_EQ(button->layer, 5);
}

TEST_F(StaticUtlisScene, TidyStagenodesLaysObjectsOutOnTheGround) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(GameObject::Create("n" + std::to_string(i), root->transform()));
        // A start away from the origin means that the first object reaches zero only if the helper
        // moves it.
        objs.back()->transform()->SetPosition({9, 9, 9});
    }
    root->transform()->SetPosition({100, 50, 0});  // world positions, whatever the parent
    struct Case { int column; Vector3 fourth; };
    // Index 3 at spacing 2 shows the three layouts: column 0 makes a line along z, 3 × 2 = 6;
    // column -1 a line along negative x, -6; column 2 a grid two wide, where index 3 is the second
    // place in the second row, (2, 0, 2).
    for (const Case c : {Case{0, {0, 0, 6}}, Case{-1, {-6, 0, 0}}, Case{2, {2, 0, 2}}}) {
        StaticUtlis::TidyStagenodes(c.column, 2.0f, objs);
        EXPECT_EQ(objs[3]->transform()->position(), c.fourth) << c.column;
        EXPECT_EQ(objs[0]->transform()->position(), Vector3::zero()) << c.column;
    }
    std::vector<engine::Transform*> transforms{objs[0]->transform(), objs[1]->transform()};
    StaticUtlis::TidyStagenodes(0, 3.0f, transforms);
    EXPECT_EQ(objs[1]->transform()->position(), Vector3(0, 0, 3));
}

TEST_F(StaticUtlisScene, ResetTransformAndTag) {
    engine::Transform& t = *button->transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 45, 0});
    t.SetLocalScale({2, 2, 2});
    StaticUtlis::Reset(t);
    EXPECT_EQ(t.localPosition(), Vector3::zero());
    EXPECT_EQ(t.localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(t.localScale(), Vector3::one());
    StaticUtlis::SetTag(*button, "Player");
    EXPECT_TRUE(button->CompareTag("Player"));
}

TEST_F(StaticUtlisScene, ResetOfAUIRectZeroesItsAnchoredPositionNotItsLocalPosition) {
    engine::RectTransform* parent = engine::RectTransform::Create("Panel");
    parent->SetSizeDelta({200, 100});
    engine::RectTransform* rect = engine::RectTransform::Create("Icon", parent);
    rect->SetAnchors({0, 0}, {0, 0});  // bottom-left corner of the parent
    rect->SetAnchoredPosition3D({5, 6, 7});
    rect->SetLocalEulerAngles({0, 0, 30});
    rect->SetLocalScale({3, 3, 3});
    StaticUtlis::Reset(*rect);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3::zero());
    // The parent is 200 by 100 around its centre, so its bottom-left corner lies at (-100, -50).
    // Zeroing the local position would instead have pulled the rectangle to the centre.
    EXPECT_EQ(rect->localPosition(), Vector3(-100, -50, 0));  // still at the anchor, off the parent's centre
    EXPECT_EQ(rect->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(rect->localScale(), Vector3::one());

    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    StaticUtlis::SetColor(*image, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->color, engine::Color(1, 0, 0, 0.5f));
}

TEST_F(StaticUtlisScene, GetTypeLooksOnlyAmongComponentTypes) {
    button->AddComponent<engine::LogViewer>();
    // The lookup takes the full name with a dot between namespace and class. Names that are not
    // component types, and the empty name, give null.
    const engine::ComponentType* type = StaticUtlis::GetType("engine.LogViewer");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->simpleName, "LogViewer");
    EXPECT_EQ(StaticUtlis::GetType("std.string"), nullptr);
    EXPECT_EQ(StaticUtlis::GetType(""), nullptr);
}

TEST_F(StaticUtlisScene, ResetRandomStateReseedsTheEngineGenerator) {
    engine::Random::InitState(1);
    const auto seeded = engine::Random::state();
    StaticUtlis::ResetRandomState();
    const auto first = engine::Random::state();
    // The second reset follows immediately, yet must produce another state, so a seed that changes
    // slowly would fail here. The states count as different when at least one of the four words
    // differs.
    StaticUtlis::ResetRandomState();
    EXPECT_FALSE(first.x == seeded.x && first.y == seeded.y && first.z == seeded.z && first.w == seeded.w);
    const auto second = engine::Random::state();
    EXPECT_FALSE(first.x == second.x && first.y == second.y && first.z == second.z && first.w == second.w);
}

class StaticUtlisFiles : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("static-utlis-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers under the same name would upset the append and overwrite checks.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        FrameTest::TearDown();
        fs::remove_all(folder);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static bool Copy(const fs::path& from, const fs::path& to, bool overWrite) {
        auto task = StaticUtlis::CopyFileToAsync(from.string(), to.string(), overWrite);
        // Reading the result comes after the stepping, since the copy makes progress only as the
        // task is driven.
        EXPECT_TRUE(StepUntilDone(task));
        return task.Result();
    }

    fs::path folder;
};

TEST_F(StaticUtlisFiles, WriteByteToFileCreatesTheFolderAndAppends) {
    const fs::path file = folder / "logs" / "deep" / "结束记录.txt";
    // The first pass has to create both missing folders; the second must add to the file and not
    // replace it. The text is compared byte for byte, as the parts are passed as raw bytes.
    for (const std::string part : {"崩溃", "测试"}) {
        auto task = StaticUtlis::WriteByteToFile(file.string(), std::vector<std::uint8_t>(part.begin(), part.end()));
        ASSERT_TRUE(StepUntilDone(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    EXPECT_EQ(Read(file), "崩溃测试");
}

TEST_F(StaticUtlisFiles, WriteByteToFileFailsItsTaskOnABadPath) {
    // A plain file stands where the path needs a folder, so the folder cannot be created. The
    // error does not leave the call itself; it is kept in the task and thrown when the result is
    // read.
    Write(folder / "plain", "x");
    auto task = StaticUtlis::WriteByteToFile((folder / "plain" / "inside.txt").string(), {1, 2});
    ASSERT_TRUE(StepUntilDone(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_ANY_THROW(task.Result());
}

TEST_F(StaticUtlisFiles, CopyFileToAsyncRespectsTheOverwriteFlag) {
    Write(folder / "a", "new content");
    Write(folder / "b", "old");
    EXPECT_FALSE(Copy(folder / "a", folder / "b", false));
    EXPECT_EQ(Read(folder / "b"), "old");
    EXPECT_TRUE(Copy(folder / "a", folder / "b", true));
    EXPECT_EQ(Read(folder / "b"), "new content");
    // Without the overwrite flag a copy still succeeds when the target does not exist yet.
    EXPECT_TRUE(Copy(folder / "a", folder / "c", false));
    EXPECT_EQ(Read(folder / "c"), "new content");
}

TEST_F(StaticUtlisFiles, CopyFileToAsyncFailuresLeaveTheTargetAlone) {
    Write(folder / "a", "keep me");
    Write(folder / "empty", "");
    // Overwriting is allowed here, so the target survives only if the source is checked before the
    // target is opened and emptied.
    EXPECT_FALSE(Copy(folder / "missing", folder / "a", true));
    EXPECT_EQ(Read(folder / "a"), "keep me");
    // Opening the target for writing would empty the source as well, as both are one file.
    EXPECT_FALSE(Copy(folder / "a", folder / "a", true));  // onto itself
    EXPECT_EQ(Read(folder / "a"), "keep me");
    // Unlike WriteByteToFile, the copy does not create a missing folder and reports false.
    EXPECT_FALSE(Copy(folder / "a", folder / "no-such-folder" / "b", true));
    // An empty source is no failure: the copy returns true and the target exists with no content.
    EXPECT_TRUE(Copy(folder / "empty", folder / "empty-copy", false));
    EXPECT_TRUE(fs::exists(folder / "empty-copy"));
}

}  // namespace
