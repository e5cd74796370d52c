#include "shell/developer/http_download.h"

#include <filesystem>
#include <fstream>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "services/net/request_util.h"
#include "shell/old_login/login.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kStallSeconds = 10;

std::atomic<int> running_downloads = 0;

int64_t LengthOfFile(const std::string& file) {
    return fs::exists(file) ? static_cast<int64_t>(fs::file_size(file)) : 0;
}

void RequireSuccess(const HttpRequest& reply, const std::string& url) {
    if (!reply.Error().empty()) throw Error("{}: {}", url, reply.Error());
    if (reply.Status() != 200 && reply.Status() != 206) throw Error("{} answers {}", url, reply.Status());
}

}  // namespace

HttpDownLoad::~HttpDownLoad() {
    Close();
    if (thread_.joinable()) thread_.join();
}

bool HttpDownLoad::AnyRunning() { return running_downloads > 0; }

void HttpDownLoad::Close() {
    isStop = true;
    if (http_) http_->Cancel();
}

void HttpDownLoad::DownLoad(const std::string& url, const std::string& savePath, const std::string& fileName,
                            Progress pg) {
    if (running_ && !isStop) return;
    if (thread_.joinable()) thread_.join();
    running_ = true;
    ++running_downloads;
    done_ = isStop = false;
    progress_ = 0;
    http_ = std::make_unique<BlockingHttp>();

    using RootScene::Login;
    HttpOptions question = RequestUtil::PostRequest(
        Login::onlineurl() + "get_asset_info", json::AnonymousRecord{{"app_version", Login::app_version},
                                                                     {"deviceModel", Device().model},
                                                                     {"operatingSystem", Device().operating_system},
                                                                     {"asset_path", url}});
    question.stall_timeout = kStallSeconds;
    thread_ = std::thread([this, question, file = savePath + "/" + fileName, pg = std::move(pg)] {
        try {
            Fetch(question, file, pg);
        } catch (const std::exception& e) {
            if (!isStop) Log::Error("cannot download {}: {}", file, e.what());
        }
        running_ = false;
        --running_downloads;
    });
}

void HttpDownLoad::Fetch(HttpOptions question, const std::string& file, const Progress& pg) {
    fs::create_directories(fs::path(file).parent_path());
    Log::Info("{}", file);

    const HttpRequest answer = http_->Send(question);
    Log::Info("{}", answer.Status() == 200 ? "网络很好" : "网络不好");
    RequireSuccess(answer, question.url);
    const auto info = json::JsonMapper().Read<json::JsonData>(answer.Body());
    if (!info["url"].IsString() || !info["size"].IsInteger()) throw Error("{} gives no url and size", question.url);

    const int64_t size = info["size"].IntegerValue;
    if (LengthOfFile(file) < size) FetchRest(info["url"].StringValue, size, file, pg);
    progress_ = 1;
    done_ = true;
    pg(1);
}

void HttpDownLoad::FetchRest(const std::string& url, int64_t size, const std::string& file, const Progress& pg) {
    int64_t offset = LengthOfFile(file);
    std::ofstream out;
    const auto write = [&](HttpRequest& reply) {
        const std::string bytes = reply.TakeBody();
        if (isStop || (reply.Status() != 200 && reply.Status() != 206)) return;
        if (!out.is_open()) {
            // A server that ignores the range sends the file from its beginning.
            if (reply.Status() == 200) offset = 0;
            out.open(file, std::ios::binary | (offset == 0 ? std::ios::trunc : std::ios::app));
        }
        if (!(out << bytes << std::flush)) throw Error("the file cannot be written");
        offset += std::ssize(bytes);
        pg(progress_ = static_cast<float>(offset) / static_cast<float>(size));
    };
    const HttpOptions request{
        .url = url, .headers = {{"Range", fmt::format("bytes={}-", offset)}}, .stall_timeout = kStallSeconds};
    RequireSuccess(http_->Send(request, write), url);
    if (offset != size) throw Error("{} has sent {} bytes of {}", url, offset, size);
}
