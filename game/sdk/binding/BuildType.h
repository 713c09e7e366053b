#pragma once

#include <string>

// The build's stage.
enum class BuildType : int { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

// The member name ("Release"); the number for a value without a member.
std::string ToString(BuildType type);
