// A loopback HTTP server in a process of its own that answers a ranged GET
// of any path with that range of an endless byte pattern (206, then the
// connection closes), as the router's disk answers the file engine's 1 MiB
// pieces. Being another process, its memory and threads are not counted in
// the benchmark's. Start it before this process starts any thread (it forks).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace keelbox::bench {

// The byte at `offset` of every file the server serves.
inline char rangePatternByte(std::uint64_t offset) { return static_cast<char>((offset * 31 + 7) % 251); }

struct RangeServerProcess {
    pid_t pid = -1;
    int port = 0;  // 0 when it did not start
};

namespace detail {

inline void serveRange(int socket) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(socket);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::uint64_t first = 0, last = 0;
    const auto range = request.find("Range: bytes=");
    if (range != std::string::npos) {
        char* end = nullptr;
        first = std::strtoull(request.c_str() + range + 13, &end, 10);
        last = std::strtoull(end + 1, nullptr, 10);
    }
    const std::uint64_t length = last >= first ? last - first + 1 : 0;
    std::string head = "HTTP/1.1 206 Partial Content\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(length) + "\r\nContent-Range: bytes " + std::to_string(first) + "-" +
                       std::to_string(last) + "/*\r\nConnection: close\r\n\r\n";
    bool ok = ::send(socket, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
    std::vector<char> block(64 * 1024);
    for (std::uint64_t at = first; ok && at <= last;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), last - at + 1));
        for (std::size_t i = 0; i < n; ++i) block[i] = rangePatternByte(at + i);
        ok = ::send(socket, block.data(), n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
        at += n;
    }
    ::close(socket);
}

}  // namespace detail

// The child serves until the parent kills it (stopRangeServerProcess).
inline RangeServerProcess startRangeServerProcess() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (;;) {
            const int socket = ::accept(listener, nullptr, nullptr);
            if (socket >= 0) std::thread(detail::serveRange, socket).detach();
        }
    }
    ::close(listener);
    return {pid, ntohs(address.sin_port)};
}

inline void stopRangeServerProcess(RangeServerProcess& server) {
    if (server.pid > 0) {
        ::kill(server.pid, SIGKILL);
        ::waitpid(server.pid, nullptr, 0);
    }
    server = {};
}

}  // namespace keelbox::bench
