/*
 * Checks render textures as blit targets and sources, as files and as the output of a video
 * player. The blit and video tests work outside the frame loop: commands run at once and the
 * pixels are read straight from the backend, with no step of the runtime. The file tests write
 * small JSON files into a content folder and load them by path, for good values and for errors
 * that must name the faulty member.
 */
#include <fstream>

#include "support/ContentFolderTest.h"
#include "support/OffscreenTest.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/VideoPlayer.h"

using namespace engine;
using engine::testing::OffscreenTest;
using engine::testing::Pixel;

TEST_F(OffscreenTest, ABlitOfAGlobalTextureIntoARenderTextureOutsideACameraGivesTheTexture) {
    // One colour throughout, so scaling 4 by 4 up to 8 by 8 can't change any pixel's expected
    // value.
    Texture2D backdrop(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) backdrop.SetPixel(x, y, Color(0, 0, 1, 1));
    }
    RenderTexture target(8, 8);
    CommandBuffer cmd;
    cmd.SetGlobalTexture("_ScreenBackdrop", RenderTargetIdentifier(&backdrop));
    cmd.Blit(RenderTargetIdentifier("_ScreenBackdrop"), RenderTargetIdentifier(&target));
    Graphics::ExecuteCommandBuffer(cmd);

    // Reads a render texture back as four bytes per pixel. It uses EXPECT because ASSERT returns
    // without a value and can't stand in a function that returns one.
    auto read = [&](const RenderTexture& rt) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Graphics::backend().ReadPixels(Graphics::backend().TargetFor(rt), w, h, rgba));
        EXPECT_EQ(w, rt.width());
        return rgba;
    };
    std::vector<std::uint8_t> pixels = read(target);
    // Has to hold before the loop, which reads up to two bytes past each pixel's first.
    ASSERT_EQ(pixels.size(), 8u * 8u * 4u);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_NEAR(pixels[i], 0, 2) << "pixel " << i / 4;
        ASSERT_NEAR(pixels[i + 2], 255, 2);
    }

    // Graphics::Blit does the same for a texture at hand; the render texture is a source too.
    RenderTexture copy(8, 8);
    // The target of the first blit is now the source, so blue in the copy shows that both steps
    // worked.
    Graphics::Blit(&target, &copy);
    EXPECT_NEAR(read(copy)[2], 255, 2);

    // A name that is neither a temporary nor a global texture blits nothing and says so.
    CommandBuffer missing;
    missing.Blit(RenderTargetIdentifier("_Nothing"), RenderTargetIdentifier(&copy));
    Graphics::ExecuteCommandBuffer(missing);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Blit from \"_Nothing\""));
}

class RenderTextureFileTest : public ContentFolderTest {
protected:
    // Takes a path without extension, as the loader does, and creates the folders in it. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // anything loads it; writing the same path again replaces the text.
    void WriteFile(const std::string& path, const std::string& text) {
        auto file = root_ / "Resources" / (path + ".renderTexture");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(RenderTextureFileTest, RenderTexturesLoadByPathAsOneObjectAndBadFilesNameTheMember) {
    WriteFile("RenderTextures/rt_car_3_package", R"({"width": 512, "height": 256, "colorFormat": "ARGBHalf"})");
    Ref<RenderTexture> rt = Resources::Load<RenderTexture>("RenderTextures/rt_car_3_package");
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->width(), 512);
    EXPECT_EQ(rt->height(), 256);
    // The file doesn't give the depth bits, so this is the value the loader fills in.
    EXPECT_EQ(rt->descriptor().depthBufferBits, 24);
    EXPECT_EQ(rt->descriptor().colorFormat, RenderTextureFormat::ARGBHalf);
    // The camera that draws into it and the raw image that shows it get the same texture.
    EXPECT_EQ(Resources::Load<RenderTexture>("RenderTextures/rt_car_3_package").get(), rt.get());

    struct Case {
        const char* text;
        const char* member;
    };
    // In order: a missing member, a size out of range, an unknown format name and a number written
    // as a string.
    for (const Case& c : {Case{R"({"height": 8})", "width"}, Case{R"({"width": 0, "height": 8})", "width"},
                          Case{R"({"width": 8, "height": 8, "colorFormat": "RGB565"})", "colorFormat"},
                          Case{R"({"width": 8, "height": 8, "depthBufferBits": "24"})", "depthBufferBits"}}) {
        WriteFile("bad", c.text);
        try {
            Resources::Load<RenderTexture>("bad");
            // Reached only if the load didn't throw.
            ADD_FAILURE() << c.text << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.path(), c.member) << c.text;
            EXPECT_NE(std::string(e.what()).find("bad.renderTexture"), std::string::npos) << e.what();
        }
        // The cases share one path, and loads by path return the object already held, so
        // everything is dropped before the next text is written.
        Resources::UnloadAll();
    }
}

TEST_F(OffscreenTest, AVideoPlayerPutsItsClipsStillFrameIntoItsRenderTexture) {
    Texture2D still(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) still.SetPixel(x, y, Color::green());
    }
    VideoClip clip;
    clip.frame = Ref<Texture>(&still);
    clip.length = 4;
    RenderTexture rt(8, 8);
    GameObject* object = GameObject::Create("videoPlayer_rawimage_video");
    // Kept inactive while it is set up: the player starts as it awakes, and by then it needs its
    // clip and target.
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    player->clip = Ref<VideoClip>(&clip);
    player->targetTexture = Ref<RenderTexture>(&rt);
    object->SetActive(true);  // plays on awake
    EXPECT_TRUE(player->isPlaying());

    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // No frame has been stepped, so the still must have been put into the texture during
    // activation.
    ASSERT_TRUE(Graphics::backend().ReadPixels(Graphics::backend().TargetFor(rt), w, h, rgba));
    EXPECT_NEAR(rgba[0], 0, 2);
    EXPECT_NEAR(rgba[1], 255, 2);

    player->clip = Ref<VideoClip>();
    // Ends the playback started above, so that Play has to start again and meets the empty clip,
    // which it must refuse with a warning.
    player->Stop();
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no clip with a frame"));
}
