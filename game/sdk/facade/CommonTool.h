#pragma once

// Small helpers of the SDK layer.
class CommonTool {
public:
    // Whether this is an overseas build: on channels Kel and Android_Light when the publisher reports the
    // sub-channel HuaWei_Sea; always on Google, IOSOverseas, QRTGoogle and IOS_WKRB_Sea; never elsewhere.
    static bool IsSeaApp();
};
