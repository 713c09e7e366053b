#pragma once

#include <stdexcept>

namespace engine {

// A failed network operation; the message says what failed and why, ready for the log.
class NetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
