#include "engine/anim/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/timeline/TimelineTracks.h"
#include "engine/assets/Fields.h"

namespace engine {

SR_FIELDS(TimelineClip, start, duration, clipIn, timeScale, displayName)
SR_FIELDS_BASE(AnimationTrackClip, TimelineClip, clip)
SR_FIELDS_BASE(PlayableTrackClip, TimelineClip, asset)
SR_FIELDS(SignalEmitter, time, signal)
SR_FIELDS(TrackAsset, name, muted)
SR_FIELDS_BASE(AnimationTrack, TrackAsset, clips)
SR_FIELDS_BASE(ActivationTrack, TrackAsset, clips)
SR_FIELDS_BASE(PlayableTrack, TrackAsset, clips)
SR_FIELDS_BASE(SignalTrack, TrackAsset, markers)
SR_FIELDS(TimelineAsset, tracks, fixedDuration)

double TimelineAsset::duration() const {
    if (fixedDuration > 0.0) return fixedDuration;
    double end = 0.0;
    for (const auto& track : tracks) {
        if (track) end = std::max(end, track->duration());
    }
    return end;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> all;
    for (const auto& track : tracks) {
        if (track) all.push_back({track->name, track.get()});
    }
    return all;
}

const TrackAsset* TimelineAsset::FindTrack(std::string_view trackName) const {
    for (const auto& track : tracks) {
        if (track && track->name == trackName) return track.get();
    }
    return nullptr;
}

}  // namespace engine
