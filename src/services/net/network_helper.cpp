/*
 * Runs one HTTP exchange as a coroutine that looks at the request once a frame and turns its byte
 * counts into events. The event records live as long as the exchange and hold what was last
 * reported. A transport error, or an exception from the observer, is logged here and then passed
 * on to the caller.
 */
#include "services/net/network_helper.h"

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace NetworkHelper {
namespace {

using namespace engine;
using Observer = std::function<void(const ResponseEvent&)>;

constexpr double kTimeoutSeconds = 30;

// Reports on each call until everything is sent, then stays silent. An empty body is done on the
// first call, since 0 >= 0.
void ReportUpload(const HttpRequest& request, UploadEvent& upload, const Observer& observer) {
    if (upload.is_done) return;
    upload.sent = request.BytesSent();
    upload.is_done = upload.sent >= upload.total;
    observer(upload);
}

void ReportDownload(const HttpRequest& request, DownloadEvent& download, const Observer& observer) {
    // The last reported count is the reference, so a frame without new bytes gives no event.
    if (download.is_done || download.received == request.BytesReceived()) return;
    download.total = request.BytesExpected();
    download.received = request.BytesReceived();
    download.is_done = download.received >= download.total;
    observer(download);
}

}  // namespace

HttpOptions CreateRequest(std::string url, std::string method) {
    return {.url = std::move(url), .method = std::move(method), .timeout = kTimeoutSeconds};
}

Task<ResponseData> GetResponse(HttpOptions req, bool buffer_data, Observer observer) try {
    // Calling an empty std::function throws, so a function that does nothing takes its place.
    if (!observer) observer = [](const ResponseEvent&) {};
    UploadEvent upload{.total = std::ssize(req.body)};
    DownloadEvent download;
    HttpRequest request(std::move(req));
    while (!request.Done()) {
        ReportUpload(request, upload, observer);
        co_await NextFrame();
        if (!buffer_data && !request.Body().empty()) observer(DataEvent{request.TakeBody(), request.Status()});
        ReportDownload(request, download, observer);
    }
    if (!request.Error().empty()) throw Error(request.Error());
    // The request may finish before the loop has reported the last sent bytes; if it was reported,
    // this does nothing.
    ReportUpload(request, upload, observer);

    ResponseData response{.status_code = request.Status(), .data = request.TakeBody()};
    if (!request.ContentType().empty()) response.content_type = request.ContentType();
    co_return response;
} catch (const std::exception& error) {
    Log::Warning("NetworkHelper: {}", error.what());
    throw;
}

}  // namespace NetworkHelper
