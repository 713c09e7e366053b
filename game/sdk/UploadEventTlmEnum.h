#pragma once

// The analytics event kinds; an event is named after its kind.
enum class UploadEventTlmEnum : int {
    UE = 0,
    obtain = 1,
    consume = 2,
    startAPP_loading = 3,
    level = 6,
};
