// A web server on loopback that does whatever a test tells it to.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace engine {

class TestWebServer {
public:
    /// `answer` gets every GET and POST, on one of the server's threads. It deals with ranges itself.
    explicit TestWebServer(httplib::Server::Handler answer) {
        const auto handler = [answer](const httplib::Request& request, httplib::Response& response) {
            const_cast<httplib::Request&>(request).ranges.clear();
            answer(request, response);
        };
        server_.Get(".*", handler).Post(".*", handler).set_keep_alive_max_count(1).set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TestWebServer() {
        server_.stop();
        thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine
