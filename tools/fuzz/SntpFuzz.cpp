// The SNTP codec on any datagram: a reply is refused with NetError or read as its transmit time.
#include <cstdlib>
#include <span>

#include "engine/net/NetError.h"
#include "engine/net/SntpPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SntpPacket;
    const std::span<const std::uint8_t> reply(data, size);
    // The request's stamp is the one the reply echoes, when it is long enough to carry one.
    engine::NtpTimestamp sent;
    if (size >= 32) {
        auto word = [&](std::size_t at) {
            return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
                   std::uint32_t{data[at + 2]} << 8 | data[at + 3];
        };
        sent = {word(24), word(28)};
        if (data[0] & 1) sent.fraction ^= 1;  // now and then a reply to another request
        try {
            const SntpPacket::Milliseconds time = SntpPacket::ParseReply(reply, sent);
            if (size != SntpPacket::Size || time != SntpPacket::ToTime({word(40), word(44)})) std::abort();
        } catch (const engine::NetError&) {
        }
    }
    // A request is the client's header and the stamp in its transmit field.
    const SntpPacket::Bytes request = SntpPacket::Request(sent);
    auto requestWord = [&](std::size_t at) {
        return std::uint32_t{request[at]} << 24 | std::uint32_t{request[at + 1]} << 16 |
               std::uint32_t{request[at + 2]} << 8 | request[at + 3];
    };
    if (request[0] != 0x1B || requestWord(40) != sent.seconds || requestWord(44) != sent.fraction) std::abort();
    return 0;
}
