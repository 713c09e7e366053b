/*
 * Keeps end-of-camera callbacks and recent frame times in one shared state. EndCameraRendering
 * calls the callbacks in the order they were added. Timings go through two lists: Record fills the
 * running one, CaptureFrameTimings snapshots it, and GetLatestTimings reads only the snapshot, so
 * it returns nothing until a capture has been made.
 */
#include "engine/render/RenderPipelineManager.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct State {
    std::vector<std::pair<RenderPipelineManager::Id, RenderPipelineManager::Callback>> endCamera;
    RenderPipelineManager::Id next = 1;
    std::deque<FrameTiming> recorded;
    std::vector<FrameTiming> captured;
};

State& TheState() {
    static State state;
    return state;
}

// A reset also restarts ids at 1, so an id from before it must not be used to remove a callback
// afterwards.
const bool resetRegistered = [] {
    Runtime::OnReset([] { TheState() = State(); });
    return true;
}();

constexpr std::size_t kKept = 8;

}  // namespace

RenderPipelineManager::Id RenderPipelineManager::AddEndCameraRendering(Callback callback) {
    State& s = TheState();
    s.endCamera.emplace_back(s.next, std::move(callback));
    return s.next++;
}

bool RenderPipelineManager::HasEndCameraRendering() { return !TheState().endCamera.empty(); }

void RenderPipelineManager::RemoveEndCameraRendering(Id id) {
    std::erase_if(TheState().endCamera, [id](const auto& entry) { return entry.first == id; });
}

void RenderPipelineManager::EndCameraRendering(ScriptableRenderContext& context, Camera& camera) {
    // A callback may remove itself: run over a copy.
    const auto callbacks = TheState().endCamera;
    for (const auto& [id, callback] : callbacks) callback(context, camera);
}

void FrameTimingManager::Record(FrameTiming timing) {
    auto& recorded = TheState().recorded;
    recorded.push_front(timing);
    // The newest is at the front, so a ninth record drops the oldest from the back.
    if (recorded.size() > kKept) recorded.pop_back();
}

void FrameTimingManager::CaptureFrameTimings() {
    State& s = TheState();
    s.captured.assign(s.recorded.begin(), s.recorded.end());
}

int FrameTimingManager::GetLatestTimings(int count, FrameTiming* timings) {
    const auto& captured = TheState().captured;
    // A negative count becomes 0; asking for 5 with 3 captured copies 3, so timings needs room for
    // only the returned number.
    const int n = std::min(std::max(count, 0), static_cast<int>(captured.size()));
    std::copy_n(captured.begin(), n, timings);
    return n;
}

}  // namespace engine
