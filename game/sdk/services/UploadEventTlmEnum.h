#pragma once

#include <string>

// The analytics event kinds; an event is named after its kind.
enum class UploadEventTlmEnum : int {
    UE = 0,
    obtain = 1,
    consume = 2,
    startAPP_loading = 3,
    game_play_loading = 4,
    user_state = 5,
    level = 6,
    refit = 7,
    iap = 8,
};

// The member name ("startAPP_loading"); the number for a value without a member.
std::string ToString(UploadEventTlmEnum kind);
