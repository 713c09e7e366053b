/*
 * Gives the HTTP tests a real server inside the test process. The constructor opens the port and
 * starts a thread that accepts a connection, reads one whole request, records it, replies and
 * closes. Tests read the records from their own thread, so counts and the last request are guarded
 * by one mutex. Destruction stops the thread before the socket is released.
 */
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Answers HTTP requests on a loopback port, one connection at a time, with a fixed response per path (404
// for any other), and counts the requests per path.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::map<std::string, std::string> responses) : responses_(std::move(responses)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so the port is 0 and the system picks a free one; getsockname below
        // reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 8);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listener at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes the waiting accept
        // The join comes before the close, so Serve never uses a closed descriptor, whose number
        // might already belong to something else.
        thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        // The lookup inserts a 0 for a path that was never asked for, so this method cannot be
        // const.
        return counts_[path];
    }
    std::string lastRequest() {
        std::lock_guard lock(mutex_);
        return last_;
    }

    // Each line in headers must end in "\r\n", because the blank line that ends the header block
    // follows directly.
    static std::string Answer(int status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

private:
    void Serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // Accept fails once the destructor has shut the listener down, and this ends the
            // thread.
            if (connection < 0) return;
            std::string request;
            char buffer[4096];
            for (;;) {
                const auto headerEnd = request.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    const auto lengthAt = request.find("Content-Length: ");
                    const std::size_t body = lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
                    // One recv may bring only part of a request, so reading goes on until the
                    // headers, their 4-byte end mark and the announced body are all there. Without
                    // a Content-Length the body counts as empty. The 16 is the length of
                    // "Content-Length: ".
                    if (request.size() >= headerEnd + 4 + body) break;
                }
                const long got = ::recv(connection, buffer, sizeof(buffer), 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path starts at 4 and is 3
            // long. A query would be part of it and of the key looked up.
            const auto pathStart = request.find(' ') + 1;
            const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
            std::string response;
            {
                std::lock_guard lock(mutex_);
                // Counted before the reply is sent, so a test that has its answer also sees the
                // request in the count.
                ++counts_[path];
                last_ = request;
                const auto it = responses_.find(path);
                response = it == responses_.end() ? Answer(404, "nope") : it->second;
            }
            ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    std::map<std::string, std::string> responses_;
    std::map<std::string, int> counts_;
    std::string last_;
    std::mutex mutex_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};
