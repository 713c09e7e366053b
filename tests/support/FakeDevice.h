#pragma once

#include <filesystem>
#include <fstream>

#include "engine/platform/DeviceInfo.h"

// Device information answers as on a device of that processor frequency and memory size, read from a system
// folder made under `folder`.
inline void FakeDevice(const std::filesystem::path& folder, int megahertz, int megabytes) {
    const auto root = folder / "device";
    std::filesystem::create_directories(root / "sys/devices/system/cpu/cpu0/cpufreq");
    std::filesystem::create_directories(root / "proc");
    std::ofstream(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") << megahertz * 1000 << "\n";
    std::ofstream(root / "proc/meminfo") << "MemTotal:       " << megabytes * 1024 << " kB\n";
    engine::DeviceInfo::SetSystemRoot(root);
}
