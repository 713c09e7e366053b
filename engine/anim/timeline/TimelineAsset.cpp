#include "engine/anim/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/timeline/TimelineTracks.h"
#include "engine/assets/Fields.h"

namespace engine {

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
