#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A video clip as the game carries it: one still frame that stands for the film, and the film's length.
// Content: a data asset by resource path, {"frame": "Textures/nos_video", "length": 4}.
class VideoClip : public DataAsset {
public:
    Ref<Texture> frame;
    float length = 0.0f;
};

// Plays a clip into a render texture that a raw image shows: playing puts the clip's still frame into
// `targetTexture` at once, and it stays there until another clip plays.
class VideoPlayer : public Component {
public:
    Ref<VideoClip> clip;
    Ref<RenderTexture> targetTexture;
    bool playOnAwake = true;
    bool isLooping = false;

    void OnEnable() override;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace engine
