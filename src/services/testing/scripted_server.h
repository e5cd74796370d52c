// A server that gives the replies a test has lined up, and remembers what it was sent.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/testing/web_server.h"

class ScriptedServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        size_t cut_after = std::string::npos;  ///< the connection breaks after this many bytes of the body
    };
    struct Request {
        std::string path, body, range;
    };

    std::string Url() const { return server_.Url(); }

    /// For the next requests, in order. A request beyond them gets a 500.
    void Will(const std::vector<Reply>& replies) {
        const std::lock_guard lock(mutex_);
        replies_.assign(replies.begin(), replies.end());
    }

    /// Those since the last call.
    std::vector<Request> TakeRequests() {
        const std::lock_guard lock(mutex_);
        return std::exchange(requests_, {});
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        requests_.push_back({request.path, request.body, request.get_header_value("Range")});
        if (replies_.empty()) replies_.push_back({500});
        const Reply reply = replies_.front();
        replies_.pop_front();
        response.status = reply.status;
        if (reply.body.empty()) return;
        response.set_content_provider(
            reply.body.size(), "text/plain", [reply](size_t, size_t, httplib::DataSink& sink) {
                return sink.write(reply.body.data(), std::min(reply.cut_after, reply.body.size())) &&
                       reply.cut_after >= reply.body.size();
            });
    }

    std::mutex mutex_;
    std::deque<Reply> replies_;
    std::vector<Request> requests_;
    engine::TestWebServer server_{std::bind_front(&ScriptedServer::Answer, this)};
};
