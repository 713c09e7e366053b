/*
 * Loads a small PNG as a texture and as sprites and checks pixel order, atlas lookups, sharing and
 * the errors for bad atlases. Sprites come either from a whole image by its resource path or from
 * an atlas by a key of the form atlas[name]. Both ways lead to a texture whose pixels are read
 * from the bottom row up.
 */
#include "AssetsFixture.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

namespace {

using engine::Color;

TEST_F(AssetsTest, TextureFromPngHasItsBottomRowFirst) {
    engine::Ref<engine::Texture2D> texture = engine::Resources::Load<engine::Texture2D>("Textures/check");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // PNG stores its top row first, so this pixel comes from the last row of the file.
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(3, 1), Color(0, 1, 0, 1));
    EXPECT_NEAR(texture->GetPixel(3, 0).a, 128 / 255.0f, 1e-6f);
    // Both coordinates are past the 4x2 image and are clamped to the last column and row, 3 and 1.
    EXPECT_EQ(texture->GetPixel(9, 9), texture->GetPixel(3, 1));  // clamped
}

TEST_F(AssetsTest, SpritesFromPngAndFromAtlasKeys) {
    engine::Ref<engine::Sprite> whole = engine::Resources::Load<engine::Sprite>("Textures/check");
    ASSERT_TRUE(whole);
    EXPECT_FLOAT_EQ(whole->rect.width, 4.0f);

    auto flag = engine::Addressables::LoadAssetAsync<engine::Sprite>("atlas[旗]");
    engine::Sprite* sprite = flag.WaitForCompletion();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "旗");
    EXPECT_FLOAT_EQ(sprite->rect.x, 2.0f);
    EXPECT_FLOAT_EQ(sprite->border.x, 1.0f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50.0f);
    // The coordinates are the texture's, not the sprite's: x 2 is the column where this sprite's
    // rect begins.
    EXPECT_EQ(sprite->texture()->GetPixel(2, 0), Color(1, 1, 1, 128 / 255.0f));

    auto atlas = engine::Addressables::LoadAssetAsync<engine::SpriteAtlas>("atlas").WaitForCompletion();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_NE(atlas->GetSprite("left"), nullptr);
    EXPECT_EQ(atlas->GetSprite("right"), nullptr);

    // An unknown sprite is null when asked of the atlas directly, but a failed load when asked by
    // key, with an error naming both sprite and atlas.
    auto none = engine::Addressables::LoadAssetAsync<engine::Sprite>("atlas[right]");
    none.WaitForCompletion();
    EXPECT_EQ(none.Status(), engine::AsyncOperationStatus::Failed);
    EXPECT_NE(none.OperationException().find("\"right\" is not in \"atlas\""), std::string::npos);
}

// A screen asks for each sprite by its own key: the atlas behind them is read, and its texture decoded, once.
TEST_F(AssetsTest, SpritesOfOneAtlasShareItsTexture) {
    engine::Sprite* flag = engine::Addressables::LoadAssetAsync<engine::Sprite>("atlas[旗]").WaitForCompletion();
    engine::Sprite* left = engine::Addressables::LoadAssetAsync<engine::Sprite>("atlas[left]").WaitForCompletion();
    auto* atlas = engine::Addressables::LoadAssetAsync<engine::SpriteAtlas>("atlas").WaitForCompletion();
    ASSERT_TRUE(flag && left && atlas);
    EXPECT_EQ(flag->texture(), left->texture());
    // The atlas and the sprite key hand out the very same Sprite, not an equal copy.
    EXPECT_EQ(atlas->GetSprite("left"), left);
}

TEST_F(AssetsTest, BadAtlasNamesTheSprite) {
    const auto file = dataDir / "bad_atlas.json";
    std::filesystem::create_directories(dataDir);
    // The atlas names its texture relative to its own file, so the image has to sit beside it.
    std::filesystem::copy_file(std::string(SR_TEST_DATA_DIR) + "/assets/Resources/Textures/check.png", dataDir / "check.png");
    // The image is 4 wide, and b spans x 3 to 5, so it does not fit. a has no rect and is
    // accepted, which puts the error at sprites[1].
    std::ofstream(file) << R"({"texture": "check.png", "sprites": [{"name": "a"}, {"name": "b", "rect": [3, 0, 2, 2]}]})";
    try {
        engine::SpriteAtlas::FromFile(file);
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.path(), "sprites[1]");
        EXPECT_NE(std::string(error.what()).find("outside the texture"), std::string::npos);
    }
    // With no sprites listed, the absent texture alone must make the atlas fail.
    std::ofstream(file) << R"({"texture": "nothing.png", "sprites": []})";
    EXPECT_THROW(engine::SpriteAtlas::FromFile(file), engine::ContentError);
}

}  // namespace
