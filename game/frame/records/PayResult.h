#pragma once

#include <string>

// One purchase result as the channel reports it.
struct PayResult {
    bool success = false;
    std::string productId;
    std::string orderId;
    std::string token;
    std::string failedCode;
    std::string failedMsg;
};
