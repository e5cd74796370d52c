// The real server behind a go-between that spoils the requests a test names.
#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/base/files.h"
#include "engine/net/testing/web_server.h"
#include "engine/storage/paths.h"
#include "server/server.h"

class UnreliableServer {
public:
    enum Mishap {
        kHangsUp,  ///< within the first bytes of the reply
        kRubbish,
        kSlow,
        kOtherJson,
        kFails,
        kSilent,  ///< until the app gives up, which takes half a minute of real time
        kBusy,    ///< 503, and nothing of the request is kept
    };

    ~UnreliableServer() { Mend(); }

    std::string Url() const { return front_.Url(); }
    const std::string& DataFolder() const { return data_.Path(); }

    /// For the next `times` requests whose path ends with `path` and whose body holds `body`.
    void Spoil(Mishap mishap, std::string path, std::string body, int times) {
        const std::lock_guard lock(mutex_);
        plan_ = {mishap, std::move(path), std::move(body), times};
    }

    /// Gives the number of requests that were spoilt.
    int Mend() {
        const std::lock_guard lock(mutex_);
        mended_.notify_all();
        return std::exchange(plan_, {}).hits;
    }

private:
    struct Plan {
        Mishap mishap = kSlow;
        std::string path, body;
        int times = 0, hits = 0;
    };

    void Forward(const httplib::Request& request, httplib::Response& response) const {
        // With the app's own Host header, so that the addresses in the reply lead here again.
        httplib::Headers headers = {{"Host", request.get_header_value("Host")}};
        if (request.has_header("Range")) headers.emplace("Range", request.get_header_value("Range"));
        httplib::Client client(real_.Url());
        const auto reply = request.method == "POST" ? client.Post(request.path, headers, request.body, "text/plain")
                                                    : client.Get(request.path, headers);
        response.status = reply ? reply->status : 502;
        if (reply) response.body = reply->body;
    }

    static void BreakOff(httplib::Response& response) {
        const std::string sent = std::exchange(response.body, "").substr(0, 10);
        response.set_content_provider(sent.size() + 1, "text/plain", [sent](size_t, size_t, httplib::DataSink& sink) {
            sink.write(sent.data(), sent.size());
            return false;
        });
    }

    bool Spoils(const httplib::Request& request) const {
        return plan_.hits < plan_.times && request.path.ends_with(plan_.path) &&
               request.body.find(plan_.body) != std::string::npos;
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        if (plan_.mishap == kBusy && Spoils(request)) {
            ++plan_.hits;
            response.status = 503;
            return;
        }
        lock.unlock();
        Forward(request, response);
        lock.lock();
        if (!Spoils(request)) return;
        ++plan_.hits;
        switch (plan_.mishap) {
            case kHangsUp: return BreakOff(response);
            case kRubbish: response.body = "<html>\xff\xfe 请先登录 Wi-Fi"; break;
            case kOtherJson: response.body = R"({"error":"busy"})"; break;
            case kFails: response.status = 500; break;
            case kSlow: mended_.wait_for(lock, std::chrono::milliseconds(300)); break;
            case kSilent: mended_.wait(lock, [this] { return plan_.times == 0; });
            case kBusy: break;  // answered above
        }
    }

    std::mutex mutex_;
    std::condition_variable mended_;
    Plan plan_;
    engine::TempFolder data_;
    littlesums::Server real_{{.data_folder = data_.Path(), .content_folder = engine::Paths::Content()}};
    engine::TestWebServer front_{std::bind_front(&UnreliableServer::Answer, this)};
};
