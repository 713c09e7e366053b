#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/timeline/TrackAsset.h"
#include "engine/assets/DataAsset.h"

namespace engine {

// An output of a timeline: the track a director binds an object to, by its stream name.
struct PlayableBinding {
    std::string streamName;
    const TrackAsset* sourceObject = nullptr;
};

// Tracks of clips and signals over time. Content: a data asset by resource path,
//   {"tracks": [{"type": "AnimationTrack", "name": "car", "clips": [{"start": 0, "duration": 2,
//                "clip": {"asset": "Anim/car_up"}}]},
//               {"type": "SignalTrack", "name": "signals", "markers": [{"time": 1, "signal": "shake"}]},
//               {"type": "PlayableTrack", "name": "count", "clips": [{"start": 0, "duration": 3,
//                "asset": {"type": "MyTimeLineEventSender"}}]}]}
class TimelineAsset : public DataAsset {
public:
    std::vector<std::unique_ptr<TrackAsset>> tracks;
    double fixedDuration = 0.0;  // 0: up to the end of the last clip or marker

    double duration() const;
    std::vector<PlayableBinding> outputs() const;
    const TrackAsset* FindTrack(std::string_view trackName) const;
};

}  // namespace engine
