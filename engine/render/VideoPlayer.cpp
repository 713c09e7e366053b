/*
 * Playing copies the clip's still frame into the target texture once; nothing advances over time,
 * and without a target only the playing flag changes.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::Play() {
    if (!clip || !clip->frame) {
        Log::WarningF("VideoPlayer on \"{0}\" has no clip with a frame to play", gameObject()->name);
        return;
    }
    playing_ = true;
    if (targetTexture) Graphics::Blit(clip->frame.get(), targetTexture.get());
}

}  // namespace engine
