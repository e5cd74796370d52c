// No request may crash the server or end in a 500. Before each input a TV holds a session, a phone code waits and a
// QR login is under way, so that the input, read as edits to a body or a path that holds their secrets, reaches the
// routes behind them as well as their refusals.
#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/files.h"
#include "server/routes.h"
#include "server/testing/scan_qr.h"

using namespace littlesums::server;

namespace {

constexpr char kOrigin[] = "http://127.0.0.1:4430";
constexpr char kTv[] = "127.0.0.2";  // The harness's own requests, whose quotas the input's cannot use up.
constexpr char kTvPhone[] = "+8613900000001", kPhone[] = "13800138000";

constexpr const char* kPosts[] = {
    "/ott/v2/get_asset_info2",      "/ott/v1/get_asset_info", "/ott/v2/check_new",
    "/ott/v1/get_wxpublic_code",    "/ott/v1/proxy",          "/ott/v1/get_wxpublic_code_result",
    "/auth/demo1/send_verify_code", "/auth/demo1/login",      "/ott/v1/login",
    "/ott/v1/get_account_info",     "/ott/v1/set_key_data",   "/ott/v1/get_key_data",
    "/tracer/v1/upload2_h",
};

class Server {
public:
    Server() {
        engine::WriteFile(folder_ / "content/ott/v2/a.ab", "some bytes");
        engine::WriteFile(folder_ / "content/OTTVideo/c.mp4", "more bytes");
    }

    Reply Answer(Request request) {
        request.origin = kOrigin;
        request.time = now_;
        Reply reply = routes_.Answer(request);
        if (reply.status == kServerError) std::abort();
        return reply;
    }

    /// Its own requests, from the TV. None may fail with a 500 either.
    nlohmann::json Post(const char* path, const nlohmann::json& body) {
        const Reply reply = Answer({.post = true, .path = path, .body = body.dump(), .peer = kTv});
        return reply.status == kOk ? nlohmann::json::parse(reply.body, nullptr, false) : nlohmann::json();
    }

    /// Time moves on, so that codes, logins and hourly quotas run out as they would. What the last request may have
    /// used up is renewed at once, and the rest every twenty inputs, well within the five minutes of a code or a QR
    /// login: each renewal costs the disk or a scan of the picture.
    void Prepare(const std::string& last_path) {
        now_ += 7;
        const bool renew = prepared_++ % 20 == 0;
        if ((renew || last_path == "/ott/v1/login") &&
            Post("/ott/v1/get_account_info", {{"session_token", session_token_}}).is_null()) {
            LogIn();
        }
        if (renew || last_path.starts_with("/auth/")) code_ = CodeFor(kPhone);
        if (renew) StartQrLogin();
    }

    /// A body that every route takes, each member a good one.
    std::string GoodBody() const {
        return nlohmann::json{{"asset_path", "OTTVideo/c.mp4"},
                              {"version", "1.0"},
                              {"url", picture_url_},
                              {"session", qr_session_},
                              {"phone", kPhone},
                              {"verify_code", code_},
                              {"account_id", account_},
                              {"token", token_},
                              {"session_token", session_token_},
                              {"app_tag", "stars"},
                              {"key", "unit1"},
                              {"data", "3"},
                              {"device_id", "tv"},
                              {"device_info", "box"},
                              {"app_info", "1.0"},
                              {"traces", {{{"event", "start"}}}}}
            .dump();
    }

    std::string PicturePath() const { return picture_url_.substr(std::min(picture_url_.size(), sizeof kOrigin - 1)); }
    const std::string& PagePath() const { return page_path_; }

private:
    std::string CodeFor(const std::string& phone) {
        Post("/auth/demo1/send_verify_code", {{"phone", phone}});
        std::istringstream outbox(engine::ReadFile(folder_ / "data/outbox.txt"));
        for (std::string number, code; outbox >> number >> code;) {
            if (number == phone) return code;
        }
        return "";
    }

    void StartQrLogin() {
        const nlohmann::json qr = Post("/ott/v1/get_wxpublic_code", nlohmann::json::object());
        qr_session_ = qr.value("session", "");
        picture_url_ = qr.value("url", "");
        const std::string link = littlesums::ScanQr(Answer({.path = PicturePath(), .peer = kTv}).body);
        page_path_ = link.substr(std::min(link.size(), sizeof kOrigin - 1));
    }

    void LogIn() {
        const nlohmann::json login =
            Post("/auth/demo1/login", {{"phone", kTvPhone}, {"verify_code", CodeFor(kTvPhone)}});
        account_ = login.value("account_id", int64_t{0});
        token_ = login.value("token", "");
        session_token_ = login.value("session_token", "");
    }

    const engine::TempFolder folder_;
    std::atomic<int64_t> now_ = 1'800'000'000;
    Routes routes_{{.data_folder = folder_ / "data", .content_folder = folder_ / "content"},
                   [](const Request& request) { return request.origin; },
                   [this] { return now_.load(); }};
    int prepared_ = 0;
    int64_t account_ = 0;
    std::string token_, session_token_, code_, qr_session_, picture_url_, page_path_;
};

void Edit(std::string& text, FuzzedDataProvider& input) {
    while (input.remaining_bytes() > 0) {
        const auto at = input.ConsumeIntegralInRange<size_t>(0, text.size());
        text.replace(at, input.ConsumeIntegralInRange<size_t>(0, 8), input.ConsumeRandomLengthString(16));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    static std::string last_path;
    server.Prepare(last_path);
    FuzzedDataProvider input(data, size);

    Request request;
    const auto route = input.ConsumeIntegralInRange<size_t>(0, std::size(kPosts) + 4);
    if (route < std::size(kPosts)) {
        request = {.post = true, .path = kPosts[route], .body = server.GoodBody()};
        Edit(request.body, input);
    } else {
        // Paths that end in a secret or a file's name: the QR picture, the confirmation page, the content.
        const std::string paths[] = {server.PicturePath(), server.PagePath(), "/qr/", "/confirm/", "/content/"};
        request.post = input.ConsumeBool();
        request.path = paths[route - std::size(kPosts)];
        if (input.ConsumeBool()) {
            request.range =
                ByteRange{input.ConsumeBool() ? std::optional(input.ConsumeIntegral<int64_t>()) : std::nullopt,
                          input.ConsumeBool() ? std::optional(input.ConsumeIntegral<int64_t>()) : std::nullopt};
        }
        request.cookies = input.ConsumeRandomLengthString(64);
        Edit(request.path, input);
    }
    last_path = request.path;
    server.Answer(request);
    return 0;
}
