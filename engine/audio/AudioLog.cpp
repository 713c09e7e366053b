/*
 * Holds play records in one process-wide queue, added at the back and dropped from the front.
 * Queries return copies, so later additions don't disturb a caller's list.
 */
#include "engine/audio/AudioLog.h"

#include <deque>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::deque<AudioPlayRecord>& Records() {
    static std::deque<AudioPlayRecord> records;
    return records;
}

const bool resetRegistered = (Runtime::OnReset(&AudioLog::Clear), true);

}  // namespace

std::vector<AudioPlayRecord> AudioLog::Entries() { return {Records().begin(), Records().end()}; }

std::vector<AudioPlayRecord> AudioLog::Of(std::string_view clip) {
    std::vector<AudioPlayRecord> found;
    for (const AudioPlayRecord& record : Records()) {
        if (record.clip == clip) found.push_back(record);
    }
    return found;
}

void AudioLog::Clear() { Records().clear(); }

void AudioLog::Add(AudioPlayRecord record) {
    // Making room before the push keeps the queue from exceeding Capacity: record 4097 pushes out
    // the first.
    if (Records().size() >= Capacity) Records().pop_front();
    Records().push_back(std::move(record));
}

}  // namespace engine
