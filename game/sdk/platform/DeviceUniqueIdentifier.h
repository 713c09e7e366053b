#pragma once

#include <string>

// The device's unique identifier: 32 random hexadecimal digits made on first use and kept in the plain store,
// so it names this installation and nothing about the machine.
class DeviceUniqueIdentifier {
public:
    static constexpr const char* SaveKey = "DEVICE_UNIQUE_IDENTIFIER";

    static std::string Get();
};
