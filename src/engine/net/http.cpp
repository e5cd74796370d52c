/*
 * Runs HTTP exchanges on libcurl's multi interface. An HttpRequest owns an HttpTransfer, which
 * joins an HttpPool when constructed and leaves it in Finish; Poll moves the pool's transfers on,
 * and curl's callbacks store bytes and errors in them. Requests from the public constructor share
 * the main thread's pool, while each BlockingHttp has its own and polls it inside Send. Curl keeps
 * plain pointers to a transfer, so it lives on the heap and stays put when its HttpRequest is
 * moved.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/global.h"

namespace engine {
namespace {

constexpr size_t kMostUntakenBytes = 64 << 20;
constexpr long kReadBufferBytes = 256 << 10;
// Compared between advances, so a poll may exceed it by what the last advance read.
constexpr int64_t kMostBytesPerPoll = 1 << 20;
constexpr long kMostRedirects = 8;
constexpr const char* kNotAllowed = "only https addresses, and http addresses of this machine, are fetched";

std::string UrlPart(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    curl_url_get(url, which, &text, 0);
    const std::unique_ptr<char, void (*)(void*)> owner(text, curl_free);
    // `text` stays null when the address lacks that part.
    return text ? text : "";
}

bool IsLoopback(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

}  // namespace

/// The exchanges of one thread, and the connections they share.
struct detail::HttpPool {
    void Advance();
    void Poll(double max_wait_seconds);

    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::string ca_file;
    int running = 0;
    int64_t received = 0;
};

struct detail::HttpTransfer {
    HttpTransfer(HttpOptions request, std::shared_ptr<HttpPool> owner)
        : options(std::move(request)), pool(std::move(owner)) {
        // A refused address is done without having joined the pool, so Finish returns early for it
        // and `running` stays balanced.
        if (!Http::IsAllowed(options.url)) {
            error = fmt::format("{}: {}", options.url, kNotAllowed);
            done = true;
            return;
        }
        DescribeRequest();
        SetLimits();
        curl_multi_add_handle(pool->multi.get(), easy.get());
        ++pool->running;
    }
    // Cancels an exchange still under way. The handle leaves the pool here, before the members are
    // destroyed.
    ~HttpTransfer() { Finish(""); }

    void Set(CURLoption option, auto value) { curl_easy_setopt(easy.get(), option, value); }

    template <class T>
    T Get(CURLINFO info) const {
        T value{};
        curl_easy_getinfo(easy.get(), info, &value);
        return value;
    }

    void DescribeRequest() {
        // Lets Advance find the transfer again from curl's handle.
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_URL, options.url.c_str());
        if (options.method != "GET") {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
            // Curl does not copy these bytes, so options.body must stay unchanged until the
            // exchange is over. The option also makes the request a POST; another method then
            // replaces just the word.
            Set(CURLOPT_POSTFIELDS, options.body.data());
            if (options.method != "POST") Set(CURLOPT_CUSTOMREQUEST, options.method.c_str());
            options.headers.emplace("Content-Type", "application/octet-stream");  // the library would call it a form
        }
        for (const auto& [name, value] : options.headers) {
            // Appending returns the head of the list, so ownership is given up and taken back
            // around each call.
            headers.reset(curl_slist_append(headers.release(), fmt::format("{}: {}", name, value).c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headers.get());
        Set(CURLOPT_ERRORBUFFER, error_detail);
        Set(CURLOPT_BUFFERSIZE, kReadBufferBytes);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive);
    }

    void SetLimits() {
        // Keeps curl from using signals for its timeouts, which matters when BlockingHttp runs on
        // a background thread.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_PREREQDATA, this);
        Set(CURLOPT_PREREQFUNCTION, &BeforeEachRequest);
        Set(CURLOPT_SOCKOPTDATA, this);
        Set(CURLOPT_SOCKOPTFUNCTION, &OnNewConnection);
        // Plain HTTP stays on this machine, so it has no business with a proxy from the environment.
        if (options.url.starts_with("http:")) Set(CURLOPT_PROXY, "");
        if (!pool->ca_file.empty()) {
            Set(CURLOPT_CAINFO, pool->ca_file.c_str());
            // Without this a directory of the system's authorities could be trusted beside the
            // given file.
            Set(CURLOPT_CAPATH, nullptr);
        }
        // 1.5 seconds become 1500, and 0 stays 0, which is curl's value for no limit.
        Set(CURLOPT_TIMEOUT_MS, std::lround(options.timeout * 1000));
        if (options.stall_timeout > 0) {
            Set(CURLOPT_CONNECTTIMEOUT_MS, std::lround(options.stall_timeout * 1000));
            Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            // Curl counts this one in whole seconds. Rounding up turns 0.4 into 1, where 0 would
            // switch the limit off.
            Set(CURLOPT_LOW_SPEED_TIME, std::lround(std::ceil(options.stall_timeout)));
        }
    }

    static size_t Receive(char* bytes, size_t /*one*/, size_t count, void* self) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        if (transfer.body.size() + count > kMostUntakenBytes) {
            // Set before curl is told to abort, so Finish keeps this reason over curl's general
            // one.
            transfer.error = "the reply is too large";
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(bytes, count);
        // Counted apart from the body, which TakeBody empties.
        transfer.received += static_cast<int64_t>(count);
        transfer.pool->received += static_cast<int64_t>(count);
        return count;
    }

    /// Holds a redirect to the same rule as the first address.
    static int BeforeEachRequest(void* self, char*, char*, int, int) {
        // Curl calls this when the connection stands but before the request is sent, so a refused
        // redirect target receives no request.
        auto& transfer = *static_cast<HttpTransfer*>(self);
        const char* url = transfer.Get<const char*>(CURLINFO_EFFECTIVE_URL);
        if (Http::IsAllowed(url)) return CURL_PREREQFUNC_OK;
        transfer.error = fmt::format("{}: {}", url, kNotAllowed);
        return CURL_PREREQFUNC_ABORT;
    }

    /// The library keeps the first message of an exchange, and writes one also when it closes a kept connection that
    /// has died, as one does when its server restarts on the same port. Such a message tells nothing of why the
    /// connection made after it failed.
    static int OnNewConnection(void* self, curl_socket_t, curlsocktype) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        transfer.detail_is_stale = transfer.error_detail[0] != 0;
        return CURL_SOCKOPT_OK;
    }

    void Finish(const char* failure) {
        // Advance, Send and the destructor may all come here; the first call alone removes the
        // handle and lowers `running`.
        if (std::exchange(done, true)) return;
        if (error.empty()) error = failure;
        curl_multi_remove_handle(pool->multi.get(), easy.get());
        --pool->running;
    }

    HttpOptions options;
    std::shared_ptr<HttpPool> pool;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
    char error_detail[CURL_ERROR_SIZE] = {};
    bool detail_is_stale = false;
    std::string body, error;
    int64_t received = 0;
    bool done = false;
    // Declared last and so destroyed first, while the header list and the error buffer that it
    // points to still exist.
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
};

void detail::HttpPool::Advance() {
    int count = 0;
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied now, because removing the handle in Finish makes the message invalid.
        const CURLcode result = message->data.result;
        const bool has_detail = transfer->error_detail[0] && !transfer->detail_is_stale;
        const char* detail = has_detail ? transfer->error_detail : curl_easy_strerror(result);
        transfer->Finish(result == CURLE_OK ? "" : detail);
    }
}

void detail::HttpPool::Poll(double max_wait_seconds) {
    // With nothing under way this returns at once, even when asked to wait.
    if (running == 0) return;
    if (max_wait_seconds > 0) {
        // Rounded up, so that a wait of 0.2 ms does not become 0.
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::ceil(max_wait_seconds * 1000)), nullptr);
    }
    // One advance reads as little as one TLS record, which at a poll a frame would be 1 MB a second.
    const int64_t enough = received + kMostBytesPerPoll;
    // Starting at -1 guarantees a first advance. After that it repeats while the last one brought
    // bytes: if the first brings 16 KB and the second none, it stops after two.
    for (int64_t before = -1; received > before && received < enough;) {
        before = received;
        Advance();
    }
}

namespace {

/// Shared, because a request may outlive a reset of the globals.
struct MainThread {
    std::shared_ptr<detail::HttpPool> pool = std::make_shared<detail::HttpPool>();
};
Global<MainThread> main_thread;

}  // namespace

HttpRequest::HttpRequest(HttpOptions options) : HttpRequest(std::move(options), main_thread->pool) {}
HttpRequest::HttpRequest(HttpOptions options, std::shared_ptr<detail::HttpPool> pool)
    : transfer_(std::make_unique<detail::HttpTransfer>(std::move(options), std::move(pool))) {}
// Defaulted here, where HttpTransfer is complete, as destroying it through the unique_ptr
// requires.
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Done() const { return transfer_->done; }
const std::string& HttpRequest::Error() const { return transfer_->error; }
int HttpRequest::Status() const { return static_cast<int>(transfer_->Get<long>(CURLINFO_RESPONSE_CODE)); }
const std::string& HttpRequest::Body() const { return transfer_->body; }
std::string HttpRequest::TakeBody() { return std::exchange(transfer_->body, {}); }
int64_t HttpRequest::BytesSent() const { return transfer_->Get<curl_off_t>(CURLINFO_SIZE_UPLOAD_T); }
int64_t HttpRequest::BytesReceived() const { return transfer_->received; }

int64_t HttpRequest::BytesExpected() const {
    // Curl reports an unknown length as -1.
    return std::max<int64_t>(0, transfer_->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
}

std::string HttpRequest::ContentType() const {
    const char* type = transfer_->Get<const char*>(CURLINFO_CONTENT_TYPE);
    return type ? type : "";
}

// The CA file is copied from the main thread's pool, so a later SetCaFile does not reach this
// client.
BlockingHttp::BlockingHttp() : pool_(std::make_shared<detail::HttpPool>()) { pool_->ca_file = Http::CaFile(); }

HttpRequest BlockingHttp::Send(HttpOptions options, const std::function<void(HttpRequest&)>& on_data) {
    HttpRequest request(std::move(options), pool_);
    while (!request.Done() && !cancelled_) {
        const int64_t before = request.BytesReceived();
        // Returns sooner than the second when there is traffic or Cancel wakes it.
        pool_->Poll(1);
        if (on_data && !cancelled_ && request.BytesReceived() > before) on_data(request);
    }
    // Changes nothing if the exchange ended by itself; otherwise takes it out of the pool with
    // this error.
    request.transfer_->Finish("cancelled");
    return request;
}

void BlockingHttp::Cancel() {
    // The flag goes first: woken before it was set, Send could find nothing changed and wait
    // again.
    cancelled_ = true;
    curl_multi_wakeup(pool_->multi.get());
}

void Http::Poll(double max_wait_seconds) { main_thread->pool->Poll(max_wait_seconds); }
bool Http::Busy() { return main_thread->pool->running > 0; }
void Http::SetCaFile(std::string path) { main_thread->pool->ca_file = std::move(path); }
const std::string& Http::CaFile() { return main_thread->pool->ca_file; }

bool Http::IsAllowed(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    // Without flags curl demands a scheme, so a bare "example.com" is refused here.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopback(UrlPart(parsed.get(), CURLUPART_HOST)));
}

}  // namespace engine
