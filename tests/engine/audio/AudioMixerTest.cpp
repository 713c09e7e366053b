/*
 * Checks mixers read from .mixer files: the tree of groups, their gain in decibels, the exposed
 * parameters and the errors for faulty files. WriteMixer puts the JSON text into a Resources
 * folder, and the tests then read it either directly by file path or through the resource lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "support/ScratchFolder.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"

using engine::AudioMixer;
using engine::AudioMixerGroup;

namespace {

// Returns the path of the file written. Without a root the file goes into a scratch folder; a test
// that loads by resource path passes its own root, because it must also set that as the content
// folder.
std::filesystem::path WriteMixer(const std::string& name, const std::string& text,
                                 const std::filesystem::path& root = ScratchFolder("audio-mixer")) {
    const auto dir = root / "Resources";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned.
    std::ofstream(dir / (name + ".mixer")) << text;
    return dir / (name + ".mixer");
}

const char* const GameMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6},
             {"name": "SoundEffect", "parent": "Master"}, {"name": "Engine", "parent": "SoundEffect"}],
  "exposed": {"MusicVolume": "Music", "EngineVolume": "Engine"}
})";

}  // namespace

TEST_F(AudioTest, MixerGroupsScaleThroughTheirParents) {
    auto mixer = AudioMixer::FromFile(WriteMixer("Game", GameMixer));
    AudioMixerGroup* engineGroup = mixer->FindMatchingGroups("Engine").at(0);
    EXPECT_EQ(engineGroup->path(), "Master/SoundEffect/Engine");
    // A search matches whole names at the end of a group's path: SoundEffect/Engine is found, a
    // piece of a name such as gine is not, and an empty text gives all four groups.
    EXPECT_EQ(mixer->FindMatchingGroups("SoundEffect/Engine").size(), 1u);
    EXPECT_TRUE(mixer->FindMatchingGroups("gine").empty());
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);

    // Volumes are in decibels: -6 gives 10^(-6/20), about 0.501, and the Master above it is at 0
    // dB.
    EXPECT_NEAR(mixer->FindMatchingGroups("Music")[0]->Gain(), 0.501f, 1e-3f);
    EXPECT_TRUE(mixer->SetFloat("EngineVolume", -20.0f));
    mixer->masterGroup()->volume = -20.0f;
    // Gains multiply up the tree: -20 dB is 0.1 for Engine and 0.1 for Master, with SoundEffect at
    // 1, so 0.01.
    EXPECT_NEAR(engineGroup->Gain(), 0.01f, 1e-4f);
    mixer->masterGroup()->volume = -80.0f;
    // -80 dB counts as silence, so the gain is exactly 0 and not the tiny product the formula
    // would give.
    EXPECT_EQ(engineGroup->Gain(), 0.0f);

    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("EngineVolume", value));
    EXPECT_EQ(value, -20.0f);
    // Clearing drops the value set and returns to the volume in the file, which is 0 for Engine as
    // it states none.
    EXPECT_TRUE(mixer->ClearFloat("EngineVolume"));
    EXPECT_TRUE(mixer->GetFloat("EngineVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(mixer->SetFloat("Nothing", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nothing", value));
}

TEST_F(AudioTest, MixerFileFaultsNameTheMember) {
    // Each text is paired with the member its error must name. A second group needs a parent, the
    // parent must exist, names may not repeat, and an exposed parameter must lead to a known
    // group.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"groups": []})", "groups"},
        {R"({"groups": [{"name": "Master"}, {"name": "Music"}]})", "groups[1].parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Sfx"}]})", "groups[1].parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})", "groups[1].name"},
        {R"({"groups": [{"name": "Master", "volume": "loud"}]})", "groups[0].volume"},
        {R"({"groups": [{"name": "Master"}], "exposed": {"V": "Music"}})", "exposed.V"},
    };
    for (const auto& [text, member] : cases) {
        SCOPED_TRACE(text);
        const auto file = WriteMixer("Bad", text);
        try {
            AudioMixer::FromFile(file);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.path(), member);
            EXPECT_EQ(e.file(), file.string());
        }
    }
}

TEST_F(AudioTest, MixerGroupsLoadByResourcePath) {
    const auto root = ScratchFolder("audio-mixer");
    WriteMixer("Game", GameMixer, root);
    engine::Settings::Set("content-dir", root.string());
    auto mixer = engine::Resources::Load<AudioMixer>("Game");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->masterGroup()->name, "Master");
    // The same path serves both types: asked for a group, the lookup gives the mixer's master
    // group.
    auto master = engine::Resources::Load<AudioMixerGroup>("Game");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->path(), "Master");
}
