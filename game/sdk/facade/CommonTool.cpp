/*
 * Settles the overseas question from the configured channel and logs the answer through the
 * facade.
 */
#include "game/sdk/facade/CommonTool.h"

#include <fmt/format.h>

#include "game/sdk/binding/AppConfig.h"
#include "game/sdk/facade/VeltoSdk.h"

bool CommonTool::IsSeaApp() {
    bool flag = false;
    switch (AppConfig::CHANNEL()) {
        case AppChannel::Kel:
        // The channel number does not decide it here, so the facade is asked. Its GetChannelName
        // gives Unknown until a channel object exists, which leaves the flag false.
        case AppChannel::Android_Light: flag = VeltoSdk::Instance()->GetChannelName() == ChannelName::HuaWei_Sea; break;
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::QRTGoogle:
        case AppChannel::IOS_WKRB_Sea: flag = true; break;
        default: break;
    }
    VeltoSdk::Log(fmt::format("[CommonTool] IsSeaApp flag = {0}", flag ? "True" : "False"));
    return flag;
}
