// The HTTP client. Certificates are always verified, and plain HTTP reaches this machine only, redirects included.
//
//     HttpRequest request({.url = url});
//     while (!request.Done()) co_await NextFrame();
//     if (request.Error().empty() && request.Status() == 200) Use(request.TakeBody());
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    std::string url;
    std::string method = "GET";
    std::map<std::string, std::string> headers;
    std::string body;
    double timeout = 0;        ///< seconds for the whole exchange; 0 for no limit
    double stall_timeout = 0;  ///< seconds without a byte; 0 for no limit
};

namespace detail {
struct HttpTransfer;
struct HttpPool;
}  // namespace detail

/// One exchange, under way from construction. It calls nobody back: its owner looks at it, and cancels it by
/// destroying it. Main thread only.
class HttpRequest {
public:
    explicit HttpRequest(HttpOptions options);
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    ~HttpRequest();

    bool Done() const;
    /// Why the exchange failed below HTTP. Empty when it did not, whatever the status.
    const std::string& Error() const;
    /// 0 until the reply begins.
    int Status() const;
    /// Empty when the reply names none.
    std::string ContentType() const;

    /// The bytes of the reply that have not been taken yet.
    const std::string& Body() const;
    /// Take them every frame to stream a large reply: the exchange fails once 64 MB lie untaken.
    std::string TakeBody();

    int64_t BytesSent() const;
    int64_t BytesReceived() const;
    /// The length the server announced; 0 when it has not.
    int64_t BytesExpected() const;

private:
    friend class BlockingHttp;
    HttpRequest(HttpOptions options, std::shared_ptr<detail::HttpPool> pool);

    std::unique_ptr<detail::HttpTransfer> transfer_;
};

/// The client for a background thread. Make it on the main thread, then call Send from one other.
class BlockingHttp {
public:
    BlockingHttp();

    /// Returns the finished exchange. `on_data`, if given, is called whenever bytes have arrived, and may take them.
    HttpRequest Send(HttpOptions options, const std::function<void(HttpRequest&)>& on_data = {});
    /// From any thread: the Send under way, and every later one, fails at once.
    void Cancel();

private:
    std::shared_ptr<detail::HttpPool> pool_;
    std::atomic<bool> cancelled_ = false;
};

namespace Http {

/// Moves every HttpRequest on; the frame loop calls it. While one is under way, waits up to `max_wait_seconds` for
/// something to happen.
void Poll(double max_wait_seconds = 0);
/// Whether an HttpRequest is under way.
bool Busy();

/// A PEM file with the authorities to trust in place of the system's; empty for the system's.
void SetCaFile(std::string path);
const std::string& CaFile();

/// Whether `url` is https, or http to this machine. Safe from any thread.
bool IsAllowed(const std::string& url);

}  // namespace Http
}  // namespace engine
