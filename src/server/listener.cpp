#include "server/listener.h"

#include <httplib.h>

#include <filesystem>
#include <utility>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"

namespace littlesums::server {
namespace {

constexpr size_t kMaxBodyBytes = 4 << 20;  // A TV that was offline for days sends all its traces at once.
constexpr size_t kChunkBytes = 64 << 10;
constexpr int kStalledReaderSeconds = 600;  // A paused video stops reading and keeps its connection.
// A connection holds a thread for as long as it is open.
constexpr size_t kThreadsForOneTv = 16;
constexpr size_t kThreadsForManyTvs = 128;

bool HasLocalPort(int descriptor, int port) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    return getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) == 0 && local.sin_family == AF_INET &&
           ntohs(local.sin_port) == port;
}

/// The library waits out idle and stalled connections when it stops, and keeps their sockets to itself. So they are
/// found among the process's descriptors, by their port, and cut before its threads are joined.
class ConnectionPool : public httplib::ThreadPool {
public:
    ConnectionPool(size_t threads, int port) : ThreadPool(threads), port_(port) {}

    void shutdown() override {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/fd", ignored)) {
            const int descriptor = std::stoi(entry.path().filename());
            if (!HasLocalPort(descriptor, port_)) continue;
            // Its thread may close it at any moment and the number go to a stranger; a copy cannot change hands.
            const engine::Descriptor copy(dup(descriptor));
            if (HasLocalPort(*copy, port_)) ::shutdown(*copy, SHUT_RDWR);
        }
        ThreadPool::shutdown();
    }

private:
    int port_;
};

/// The library would cut every reply to the asked range without checking its bounds, so the range is taken from it.
/// A request for several ranges gets the whole.
std::optional<ByteRange> TakeRange(const httplib::Request& request) {
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    if (ranges.size() != 1) return {};
    const auto bound = [](ssize_t value) { return value < 0 ? std::nullopt : std::optional<int64_t>(value); };
    return ByteRange{bound(ranges[0].first), bound(ranges[0].second)};
}

Request ReadHead(const httplib::Request& request) {
    return {.post = request.method == "POST",
            .path = request.path,
            .origin = (request.ssl ? "https://" : "http://") + request.get_header_value("Host"),
            .cookies = request.get_header_value("Cookie"),
            .range = TakeRange(request),
            .time = std::time(nullptr)};
}

/// Read here because the library's own limit misses chunked and compressed bodies, and is 8 kB for untyped ones.
Status ReadBody(const httplib::Request& request, const httplib::ContentReader& read, std::string& body) {
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return kOk;
    if (request.is_multipart_form_data()) return kBadRequest;
    size_t size = 0;
    // The excess is read and dropped: a client that is cut off while it sends never sees the answer.
    const bool complete = read([&](const char* bytes, size_t count) {
        size += count;
        if (size <= kMaxBodyBytes) body.append(bytes, count);
        return size <= 4 * kMaxBodyBytes;
    });
    return size > kMaxBodyBytes ? kTooLarge : complete ? kOk : kBadRequest;
}

httplib::ContentProvider Stream(const FilePart& part) {
    auto file = std::make_shared<std::ifstream>(part.path, std::ios::binary);
    file->seekg(part.offset);
    return [file](size_t /*sent*/, size_t left, httplib::DataSink& sink) {
        std::string chunk(std::min(left, kChunkBytes), '\0');
        return file->read(chunk.data(), std::ssize(chunk)) && sink.write(chunk.data(), chunk.size());
    };
}

void Send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.file && reply.file->length > 0) {
        response.set_content_provider(reply.file->length, reply.content_type, Stream(*reply.file));
    } else if (!reply.body.empty()) {
        response.set_content(reply.body, reply.content_type);
    }
}

void Route(httplib::Server& http, const Handler& handler) {
    // Only a POST is left to the library's routing, which would read the body of any other method without a limit.
    http.set_pre_routing_handler([handler](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        const Request head = ReadHead(request);
        Send(request.method == "GET" || request.method == "HEAD" ? handler(head) : Reply{kNotFound}, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Post(".*", [handler](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& read) {
        Request whole = ReadHead(request);
        const Status status = ReadBody(request, read, whole.body);
        Send(status == kOk ? handler(whole) : Reply{status}, response);
    });
}

/// Returns the port.
int Bind(httplib::Server& http, const Listener::Address& address) {
    // In place of the library's options, under which a second server would silently share the port.
    auto listening = std::make_shared<int>(-1);
    http.set_socket_options([listening](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });
    int port = address.port;
    const bool bound = port ? http.bind_to_port(address.host, port) : (port = http.bind_to_any_port(address.host)) > 0;
    if (!bound) throw engine::Error("cannot listen on {}:{}; choose a free port", address.host, address.port);
    // The library's backlog of five makes the rest of a burst wait a second.
    listen(*listening, SOMAXCONN);
    return port;
}

}  // namespace

Listener::Listener(const Address& address, Handler handler) {
    const bool secure = !address.cert_file.empty();
    scheme_ = secure ? "https" : "http";
    http_ = secure ? std::make_unique<httplib::SSLServer>(address.cert_file.c_str(), address.key_file.c_str())
                   : std::make_unique<httplib::Server>();
    if (!http_->is_valid()) {
        throw engine::Error("cannot use {} with {}; give a PEM certificate and its key", address.cert_file,
                            address.key_file);
    }
    Route(*http_, handler);
    http_->set_tcp_nodelay(true).set_write_timeout(kStalledReaderSeconds);
    port_ = Bind(*http_, address);
    http_->new_task_queue = [this, secure] {
        return new ConnectionPool(secure ? kThreadsForManyTvs : kThreadsForOneTv, port_);
    };
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that came before this point would be lost.
    while (!http_->is_running()) std::this_thread::yield();
}

Listener::~Listener() {
    http_->stop();
    thread_.join();
}

std::string Listener::Url(const std::string& host) const { return fmt::format("{}://{}:{}", scheme_, host, port_); }

}  // namespace littlesums::server
