#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the device. Read from the system each time; settings and tests can override.
class DeviceInfo {
public:
    // cpu0's maximum frequency, else the first "cpu MHz" of /proc/cpuinfo, else 0.
    static int ProcessorFrequencyMHz();
    // MemTotal of /proc/meminfo, else 0.
    static int SystemMemoryMB();

    // The window's size once it has set one; else the "screen-width"/"screen-height" settings, else 1920x1080.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    // Dots per inch of the screen: what the window's display reports once it has told it; else the
    // "screen-dpi" setting (headless), else 96. A value that is not above 0 counts as none.
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);

    // The "language" setting, else the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that names a language,
    // without encoding or modifier ("zh_CN"); "en" when none does.
    static std::string SystemLanguage();

    // The "network" setting ("none", "lan", "carrier"), else LAN when a network interface other than
    // loopback is up, else not reachable.
    static engine::NetworkReachability NetworkReachability();

    // The renderer as its driver names it ("llvmpipe (LLVM 15.0.6, 256 bits)"), told by the render backend
    // when it starts; empty before that and without one.
    static std::string GraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    // Whether that renderer draws on the processor (Mesa's llvmpipe, softpipe and other software rasterizers),
    // which holds far fewer pixels and passes a frame than a graphics card.
    static bool IsSoftwareRenderer();

    // Where /proc and /sys are looked for; tests point it at a folder of their own. Reset on Runtime::Reset.
    static void SetSystemRoot(std::filesystem::path root);
};

}  // namespace engine
