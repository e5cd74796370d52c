#include "server/listener.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <utility>

#include "engine/base/error.h"
#include "server/gate.h"

namespace littlesums::server {
namespace {

constexpr size_t kChunkBytes = 64 << 10;
// A thread answers one whole request at a time; a connection that waits for its request holds none.
constexpr size_t kThreadsForOneTv = 16;
constexpr size_t kThreadsForManyTvs = 128;

/// The library's parsing and routing over the connections of a `Gate`, which hands it only whole requests.
class GatedServer final : public httplib::Server {
public:
    explicit GatedServer(std::function<void(int)> admit) : admit_(std::move(admit)) {}

    bool Answer(httplib::Stream& stream, bool close, bool& closed, const SSL* tls) {
        return process_request(stream, close, closed, [tls](httplib::Request& request) { request.ssl = tls; });
    }

private:
    /// Called on the accepting thread; the library leaves the socket to it.
    bool process_and_close_socket(socket_t socket) override {
        // A program that the app starts would otherwise hold the connection open, unread, after the gate closed it.
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        admit_(socket);
        return true;
    }

    std::function<void(int)> admit_;
};

/// Runs each task where it is given: a new connection only needs handing to the gate.
class AtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

SSL_CTX* LoadTls(const Listener::Address& address) {
    SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
    if (tls) {
        SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
        SSL_CTX_set_mode(tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    if (!tls || SSL_CTX_use_certificate_chain_file(tls, address.cert_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls, address.key_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls) != 1) {
        SSL_CTX_free(tls);
        throw engine::Error("cannot use {} with {}; give a PEM certificate and its key", address.cert_file,
                            address.key_file);
    }
    return tls;
}

/// The library would cut every reply to the asked range without checking its bounds, so the range is taken from it.
/// A request for several ranges gets the whole.
std::optional<ByteRange> TakeRange(const httplib::Request& request) {
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    if (ranges.size() != 1) return {};
    const auto bound = [](ssize_t value) { return value < 0 ? std::nullopt : std::optional<int64_t>(value); };
    return ByteRange{bound(ranges[0].first), bound(ranges[0].second)};
}

/// An IPv4 client that reaches an IPv6 socket counts by its IPv4 address, as it would on an IPv4 socket.
std::string PeerOf(const httplib::Request& request) {
    constexpr std::string_view kMapped = "::ffff:";
    const std::string& address = request.remote_addr;
    const bool mapped = address.starts_with(kMapped) && address.find('.') != std::string::npos;
    return mapped ? address.substr(kMapped.size()) : address;
}

Request ReadHead(const httplib::Request& request) {
    return {.post = request.method == "POST",
            .path = request.path,
            .origin = (request.ssl ? "https://" : "http://") + request.get_header_value("Host"),
            .cookies = request.get_header_value("Cookie"),
            .peer = PeerOf(request),
            .range = TakeRange(request),
            .time = std::time(nullptr)};
}

/// Read here because the library's own limit misses compressed bodies, and is 8 kB for untyped ones. The gate has
/// bounded the bytes on the wire already.
Status ReadBody(const httplib::Request& request, const httplib::ContentReader& read, std::string& body) {
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return kOk;
    if (request.is_multipart_form_data()) return kBadRequest;
    size_t size = 0;
    // The excess is read and dropped: a client that is cut off while it sends never sees the answer.
    const bool complete = read([&](const char* bytes, size_t count) {
        size += count;
        if (size <= Gate::kMaxBodyBytes) body.append(bytes, count);
        return size <= 4 * Gate::kMaxBodyBytes;
    });
    return size > Gate::kMaxBodyBytes ? kTooLarge : complete ? kOk : kBadRequest;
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
        fcntl(socket, F_SETFD, FD_CLOEXEC);  // Or the port would go on taking connections in a child, unanswered.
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
    if (secure) tls_.reset(LoadTls(address));
    auto http = std::make_unique<GatedServer>([this](int socket) { gate_->Admit(socket); });
    Route(*http, handler);
    gate_ = std::make_unique<Gate>(
        tls_.get(), secure ? kThreadsForManyTvs : kThreadsForOneTv,
        [server = http.get()](httplib::Stream& stream, bool close, bool& closed, const SSL* tls) {
            return server->Answer(stream, close, closed, tls);
        });
    http_ = std::move(http);
    port_ = Bind(*http_, address);
    http_->new_task_queue = [] { return new AtOnce; };
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that came before this point would be lost.
    while (!http_->is_running()) std::this_thread::yield();
}

Listener::~Listener() {
    http_->stop();
    thread_.join();
    gate_.reset();
}

void Listener::FreeTls::operator()(ssl_ctx_st* tls) const { SSL_CTX_free(tls); }

std::string Listener::Url(const std::string& host) const { return fmt::format("{}://{}:{}", scheme_, host, port_); }

}  // namespace littlesums::server
