// A device on the home network, as the server sees it: plain HTTP/1.1 from a source address of its own.
#pragma once

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"

namespace littlesums {

/// One keep-alive connection to each port in turn, from `address` (any of 127.0.0.0/8 stands for another device).
/// Throws an Error when the server does not answer within five seconds.
class Device {
public:
    struct Answer {
        int status = 0;
        std::string head, body;
        /// The value of the header `name`, written in lower case; empty when there is none.
        std::string Header(const std::string& name) const {
            std::string lower = head;
            std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
            const size_t at = lower.find("\r\n" + name + ":");
            if (at == lower.npos) return "";
            const size_t start = head.find_first_not_of(' ', at + name.size() + 3);
            return head.substr(start, head.find("\r\n", start) - start);
        }
    };

    explicit Device(std::string address) : address_(std::move(address)) {}

    Answer Post(int port, const std::string& path, const std::string& body, const std::string& headers = "") {
        return Send(port, "POST", path, body, headers);
    }
    Answer Get(int port, const std::string& path, const std::string& headers = "") {
        return Send(port, "GET", path, "", headers);
    }

    /// `headers` are whole lines, each ending in "\r\n".
    Answer Send(int port, const std::string& method, const std::string& path, const std::string& body,
                const std::string& headers) {
        const std::string request =
            fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nContent-Length: {}\r\n{}\r\n{}", method, path, port,
                        body.size(), headers, body);
        // A connection that the server closed while it was idle is opened again, once.
        for (int attempt = 0;; ++attempt) {
            if (port != port_ || !socket_) Connect(port);
            if (send(**socket_, request.data(), request.size(), MSG_NOSIGNAL) == std::ssize(request)) {
                if (auto answer = Receive()) return *answer;
            }
            socket_.reset();
            if (attempt > 0) throw engine::Error("no answer to {} {} from port {}", method, path, port);
        }
    }

private:
    void Connect(int port) {
        socket_.emplace(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        port_ = port;
        const timeval wait{.tv_sec = 5, .tv_usec = 0};
        setsockopt(**socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const int on = 1;
        setsockopt(**socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in source{.sin_family = AF_INET}, server{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, address_.c_str(), &source.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (bind(**socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            connect(**socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            throw engine::Error("{} cannot connect to port {}", address_, port);
        }
    }

    /// None when the connection ended before a whole reply.
    std::optional<Answer> Receive() {
        Answer answer;
        size_t head_end;
        while ((head_end = buffer_.find("\r\n\r\n")) == buffer_.npos) {
            if (!Read()) return {};
        }
        answer.head = buffer_.substr(0, head_end + 2);
        buffer_.erase(0, head_end + 4);
        answer.status = std::atoi(answer.head.c_str() + answer.head.find(' '));
        if (answer.Header("transfer-encoding") == "chunked") {
            for (;;) {
                size_t line_end;
                while ((line_end = buffer_.find("\r\n")) == buffer_.npos) {
                    if (!Read()) return {};
                }
                const size_t size = std::stoul(buffer_.substr(0, line_end), nullptr, 16);
                while (buffer_.size() < line_end + 2 + size + 2) {
                    if (!Read()) return {};
                }
                answer.body += buffer_.substr(line_end + 2, size);
                buffer_.erase(0, line_end + 2 + size + 2);
                if (size == 0) break;  // No trailers are sent to a client that asked for none.
            }
        } else {
            const std::string length = answer.Header("content-length");
            const size_t size = length.empty() ? 0 : std::stoul(length);
            while (buffer_.size() < size) {
                if (!Read()) return {};
            }
            answer.body = buffer_.substr(0, size);
            buffer_.erase(0, size);
        }
        if (answer.Header("connection") == "close") socket_.reset();
        return answer;
    }

    bool Read() {
        char bytes[16 << 10];
        const ssize_t count = recv(**socket_, bytes, sizeof bytes, 0);
        if (count <= 0) buffer_.clear();
        if (count <= 0) return false;
        buffer_.append(bytes, count);
        return true;
    }

    const std::string address_;
    std::optional<engine::Descriptor> socket_;
    int port_ = 0;
    std::string buffer_;
};

}  // namespace littlesums
