/*
 * Turns a widget's sound choice into one Sound_PlayEffect event, whose payload is either the given
 * clip pointer or a name string; None sends nothing.
 */
#include "game/ui/widgets/SoundEffectType.h"

#include <string>

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

void RaiseClickSound(const std::any& sender, SoundEffectTypeEnum type, engine::AudioClip* clip) {
    if (type == SoundEffectTypeEnum::Custom) {
        EventCenter::SendEvent(sender, EventCode::Sound_PlayEffect, clip);
    } else if (type == SoundEffectTypeEnum::Click) {
        EventCenter::SendEvent(sender, EventCode::Sound_PlayEffect, std::string("button_click"));
    }
}
