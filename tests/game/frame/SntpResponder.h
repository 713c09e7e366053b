/*
 * Runs a small UDP time server on its own thread so that client code can be tested against chosen
 * replies. The constructor binds the socket and starts the thread, which loops over receive,
 * count, delay, answer and send until the destructor sets the stop flag and joins it. The flag and
 * the counter are atomic because the test's thread and the server's thread share them.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/NetAddress.h"
#include "engine/net/SntpPacket.h"
#include "engine/net/UdpSocket.h"

// A time server on a loopback address for tests: answers every request with what `answer` makes of it,
// after `delay`. An empty answer sends nothing.
class SntpResponder {
public:
    using Answer = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t> request)>;

    SntpResponder(const std::string& address, std::uint16_t port, Answer answer,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : socket_(engine::NetAddress::Resolve(address, port).front().family()) {
        socket_.Bind(engine::NetAddress::Resolve(address, port).front());
        // The short time-out brings Serve back to its check of stop_, so the join in the
        // destructor does not wait for another request.
        socket_.SetReceiveTimeout(std::chrono::milliseconds(20));
        thread_ = std::thread([this, answer = std::move(answer), delay] { Serve(answer, delay); });
    }
    ~SntpResponder() {
        stop_ = true;
        thread_.join();
    }
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    std::uint16_t port() const { return socket_.LocalAddress().port(); }
    int requests() const { return requests_; }

    // A stratum 2 server's reply carrying `transmit`, answering the request's transmit time.
    static std::vector<std::uint8_t> Reply(std::span<const std::uint8_t> request, engine::NtpTimestamp transmit) {
        std::vector<std::uint8_t> reply(engine::SntpPacket::Size, 0);
        reply[0] = 0x1C;
        reply[1] = 2;
        // Bytes 40 to 47 of the request hold its transmit time; a server returns them as the
        // originate time at byte 24, which ties the reply to the request. A shorter request leaves
        // zeros there.
        if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
        for (std::size_t i = 0; i < 4; ++i) {
            // Network byte order: shifts of 24, 16, 8 and 0 put the highest byte first.
            reply[40 + i] = static_cast<std::uint8_t>(transmit.seconds >> (24 - 8 * i));
            reply[44 + i] = static_cast<std::uint8_t>(transmit.fraction >> (24 - 8 * i));
        }
        return reply;
    }

private:
    void Serve(const Answer& answer, std::chrono::milliseconds delay) {
        std::vector<std::uint8_t> buffer(512);
        while (!stop_) {
            engine::NetAddress from;
            std::size_t length = 0;
            try {
                length = socket_.ReceiveFrom(buffer, from);
            } catch (const std::exception&) {
                continue;  // time-out: look at stop_ again
            }
            // Counted before the delay and the answer, so requests left without a reply count too.
            ++requests_;
            std::this_thread::sleep_for(delay);
            const auto reply = answer(std::span(buffer).first(length));
            if (!reply.empty()) socket_.SendTo(reply, from);
        }
    }

    engine::UdpSocket socket_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
};
