#pragma once

#include <string>

// The SDK layer's toast: through the facade, so a channel with a toast of its own shows it.
class SdkToast {
public:
    static int Toast(const std::string& text, bool blocksRaycasts, float duration);
};
