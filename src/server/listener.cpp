#include "server/listener.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/sendfile.h>
#include <zlib.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <charconv>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/descriptor.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "server/peers.h"
#include "server/target_and_range.h"

namespace littlesums::server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using beast::error_code;
using Clock = std::chrono::steady_clock;
using std::string_view;

constexpr size_t kReadBytes = 16 << 10;
constexpr size_t kChunkBytes = 64 << 10;
constexpr int kSendBufferBytes = 256 << 10;
// What is left of a refused request is read and dropped for a while, so that the client, which may still be sending,
// sees the refusal rather than a reset connection.
constexpr size_t kMaxDroppedBytes = 16 << 20;
constexpr auto kDroppingTime = std::chrono::seconds(2);
// The route handlers wait for the disk, on threads of their own. Reading and writing waits for no one: one thread a
// core does it, and the connections spread over them.
constexpr size_t kHandlerThreads = 16;
constexpr unsigned kMostIoThreads = 16;
constexpr int kUnsupportedEncoding = 415;

constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

/// As its own IPv4 form when it is an IPv4 address mapped into IPv6.
std::string AddressText(const net::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

/// A body sent compressed, as gzip or zlib; none when it is malformed or unpacks to more than `most` bytes.
std::optional<std::string> Inflate(const std::string& packed, size_t most, bool& too_large) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};
    std::string whole;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    char out[16 << 10];
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        result = inflate(&stream, Z_NO_FLUSH);
        whole.append(out, sizeof out - stream.avail_out);
        if (whole.size() > most) {
            too_large = true;
            break;
        }
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (too_large || result != Z_STREAM_END) return {};
    return whole;
}

}  // namespace

struct Listener::Parts {
    Parts(const ConnectionLimits& limits, Handler handler, Quick quick, bool secure)
        : limits(limits),
          handler(std::move(handler)),
          quick(std::move(quick)),
          secure(secure),
          tls(net::ssl::context::tls_server),
          peers(limits) {}

    void Accept();
    void Welcome(tcp::socket socket);

    const ConnectionLimits limits;
    const Handler handler;
    const Quick quick;
    const bool secure;
    net::ssl::context tls;
    Peers peers;

    // Declared after what the connections use, so that they go first. Each I/O thread has its own context, and a
    // connection stays on one, so that none waits for another's lock.
    struct Context {
        net::io_context io{1};
        net::executor_work_guard<net::io_context::executor_type> working = net::make_work_guard(io);
    };
    std::vector<std::unique_ptr<Context>> contexts;
    size_t next_context = 0;  ///< The accepting thread's alone.
    std::optional<tcp::acceptor> acceptor;
    std::optional<net::steady_timer> retry;
    net::thread_pool handlers{kHandlerThreads};
    std::vector<std::thread> threads;
};

namespace {

/// Speaks HTTP over `Stream`: a beast::tcp_stream, or TLS over one. The state of the request or reply under way is
/// in this object, and only one of the I/O threads works on it at a time.
template <class Stream>
class Session final : public Connection {
public:
    Session(Listener::Parts& parts, uint64_t id, std::string peer, Stream stream)
        : parts_(parts),
          id_(id),
          peer_(std::move(peer)),
          stream_(std::move(stream)),
          buffer_(parts.limits.max_head + kReadBytes),
          timer_(Lowest().get_executor()) {}

    ~Session() override { parts_.peers.Forget(id_); }

    void Start() override {
        if constexpr (kSecure) {
            Lowest().expires_after(parts_.limits.request_time);
            stream_.async_handshake(net::ssl::stream_base::server, [self = Self()](const error_code& error) {
                if (error) return self->Close();
                self->WaitForRequest();
            });
        } else {
            WaitForRequest();
        }
    }

    void Cut() override {
        net::post(Lowest().get_executor(), [self = Self()] { self->Close(); });
    }

private:
    static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    void WaitForRequest() {
        parts_.peers.SetWaiting(id_, true);
        // A request that follows another may have come with it.
        if (buffer_.size() > 0) return ReadHead();
        Lowest().expires_after(parts_.limits.idle_time);
        stream_.async_read_some(buffer_.prepare(kReadBytes), [self = Self()](const error_code& error, size_t count) {
            self->buffer_.commit(count);
            if (error) return self->Close();
            self->ReadHead();
        });
    }

    void ReadHead() {
        Lowest().expires_after(parts_.limits.request_time);
        parser_.emplace();
        parser_->header_limit(static_cast<uint32_t>(parts_.limits.max_head));
        parser_->body_limit(parts_.limits.max_body);
        head_read_ = 0;
        Parse();
    }

    /// Gives the parser what has come, and reads more until the request is whole. The parser throws for a field
    /// longer than it can hold, in a head or in chunk trailers: that request is refused as malformed. It bounds
    /// each field of a head, not all of them, and lets go of those it has read: the bound on the whole is kept here.
    /// Once the head is read, it takes a body's bytes as they come, but holds back a chunk's line until its end has
    /// come, and the last chunk until the end of its trailers: what it holds back is bounded as a head is.
    void Parse() {
        if (parser_->is_done()) return Dispatch();
        for (;;) {
            const bool had_head = parser_->is_header_done();
            error_code error;
            size_t used = 0;
            try {
                used = parser_->put(buffer_.data(), error);
            } catch (const std::exception&) {
                return Refuse(kBadRequest);
            }
            buffer_.consume(used);
            if (!had_head) head_read_ += used;
            if (error == http::error::need_more) break;
            if (error) return Refuse(error);
            if (!had_head && parser_->is_header_done()) return HeadDone();
            if (parser_->is_done()) return Dispatch();
            if (used == 0 || buffer_.size() == 0) break;
        }
        // After a chunk's data, the parser holds back the end of its line with the next chunk's line: the bound is
        // on that line, or on the last chunk and its trailers, alone.
        const bool head_done = parser_->is_header_done();
        const size_t after_data = head_done && parser_->chunked() && !parser_->get().body().empty() ? 2 : 0;
        const size_t most = head_done ? parts_.limits.max_head + after_data : buffer_.max_size();
        if (!head_done && head_read_ + buffer_.size() >= parts_.limits.max_head) {
            return Refuse(kBadRequest);
        }
        if (buffer_.size() >= most) return Refuse(kBadRequest);
        if (!Hold(buffer_.size() + parser_->get().body().size())) return Refuse(kServiceUnavailable);
        // Read no further than the bound, so that what is held back passes it only when it is not whole there.
        const size_t room = std::min(kReadBytes, most - buffer_.size());
        stream_.async_read_some(buffer_.prepare(room), [self = Self()](const error_code& error, size_t count) {
            self->buffer_.commit(count);
            // A client that went, or was too slow, is not answered.
            if (error) return self->Close();
            self->Parse();
        });
    }

    void HeadDone() {
        const auto& head = parser_->get();
        // Chunks must be the last coding, or where the body ends is unknown.
        if (head.find(http::field::transfer_encoding) != head.end() && !parser_->chunked()) {
            return Refuse(kBadRequest);
        }
        // The parser takes a length given twice, or as a list, when the values agree; a body is framed by one.
        if (const auto lengths = head.equal_range(http::field::content_length);
            lengths.first != lengths.second && (std::next(lengths.first) != lengths.second ||
                                                string_view(lengths.first->value()).find(',') != string_view::npos)) {
            return Refuse(kBadRequest);
        }
        if (!Hold(buffer_.size())) return Refuse(kServiceUnavailable);
        parser_->eager(true);
        if (beast::iequals(head[http::field::expect], "100-continue") && !parser_->is_done()) {
            return net::async_write(stream_, net::buffer(kContinue, sizeof kContinue - 1),
                                    [self = Self()](const error_code& error, size_t) {
                                        if (error) return self->Close();
                                        self->Parse();
                                    });
        }
        Parse();
    }

    /// Counts what this connection holds of requests not yet whole; false when it may hold no more.
    bool Hold(size_t bytes) {
        if (bytes == held_) return true;  // As for most requests, which come whole.
        held_ = bytes;
        return parts_.peers.Hold(id_, bytes);
    }

    void Refuse(const error_code& error) {
        if (error == http::error::body_limit) return Refuse(kTooLarge);
        // A client that went, or was too slow, is not answered.
        if (error.category() != http::make_error_code(http::error::bad_target).category() ||
            error == http::error::end_of_stream || error == http::error::partial_message) {
            return Close();
        }
        Refuse(kBadRequest);
    }

    /// Answers with `status` and ends the connection.
    void Refuse(Status status) {
        refused_ = true;
        Hold(0);
        Send({status}, false);
    }

    void Dispatch() {
        Hold(0);
        parts_.peers.SetWaiting(id_, false);
        auto& message = parser_->get();
        head_only_ = message.method() == http::verb::head;
        keep_ = message.keep_alive() && ++answered_ < parts_.limits.requests_per_connection;
        Request request{
            .post = message.method() == http::verb::post,
            .path = PathOf(message.target()),
            .origin = fmt::format("{}://{}", kSecure ? "https" : "http", string_view(message[http::field::host])),
            .cookies = std::string(message[http::field::cookie]),
            .peer = peer_,
            .time = std::time(nullptr)};
        // What is not served is answered, as the routes answer it; a request that breaks a rule is refused.
        const auto answer = [&](Status status) {
            parser_.reset();
            Send({status}, keep_);
        };
        switch (message.method()) {
            case http::verb::get:
            case http::verb::head:
            case http::verb::post: break;
            case http::verb::unknown: return Refuse(kBadRequest);
            default: return answer(kNotFound);
        }
        if (const auto range = message.find(http::field::range); range != message.end()) {
            const auto parsed = ParseRange(range->value());
            if (!parsed) return answer(kBadRange);
            request.range = *parsed;
        }
        if (request.post) {
            const auto types = message.equal_range(http::field::content_type);
            if (std::any_of(types.first, types.second,
                            [](const auto& type) { return IsMediaType(type.value(), "multipart/form-data"); })) {
                return Refuse(kBadRequest);
            }
            // Every field counts, so that codings split over several are taken as they would be in one.
            std::vector<std::string> codings;
            const auto fields = message.equal_range(http::field::content_encoding);
            for (auto field = fields.first; field != fields.second; ++field) {
                std::ranges::move(CodingsOf(field->value()), std::back_inserter(codings));
            }
            if (codings.empty()) {
                request.body = std::move(message.body());
            } else if (codings.size() == 1 && (codings[0] == "gzip" || codings[0] == "deflate")) {
                bool too_large = false;
                auto body = Inflate(message.body(), parts_.limits.max_body, too_large);
                if (!body) return Refuse(too_large ? kTooLarge : kBadRequest);
                request.body = std::move(*body);
            } else {
                return Refuse(static_cast<Status>(kUnsupportedEncoding));
            }
        }
        parser_.reset();
        if (parts_.quick && parts_.quick(request)) return Send(Answer(request), keep_);
        net::post(parts_.handlers, [self = Self(), request = std::move(request)] {
            server::Reply reply = self->Answer(request);
            net::post(self->Lowest().get_executor(),
                      [self, reply = std::move(reply)]() mutable { self->Send(std::move(reply), self->keep_); });
        });
    }

    server::Reply Answer(const Request& request) const {
        try {
            return parts_.handler(request);
        } catch (const std::exception& error) {
            engine::Log::Error("cannot answer {}: {}", request.path, error.what());
            return {kServerError};
        }
    }

    template <class Body>
    void Describe(const server::Reply& reply, bool keep, int64_t length, http::response<Body>& response) const {
        response.version(11);
        response.result(static_cast<unsigned>(reply.status));
        for (const auto& [name, value] : reply.headers) response.set(name, value);
        if (length > 0) response.set(http::field::content_type, reply.content_type);
        if (head_only_ && response.find(http::field::accept_ranges) == response.end()) {
            response.set(http::field::accept_ranges, "bytes");
        }
        response.content_length(length);
        if (keep) {
            response.set(http::field::keep_alive,
                         fmt::format("timeout={}, max={}",
                                     std::chrono::ceil<std::chrono::seconds>(parts_.limits.idle_time).count(),
                                     parts_.limits.requests_per_connection - answered_));
        } else {
            response.set(http::field::connection, "close");
        }
    }

    /// Sets the bound on the whole of a reply with `length` bytes of body.
    void ExpireReply(int64_t length) {
        const auto more = std::chrono::milliseconds(length * 1000 / static_cast<int64_t>(parts_.limits.slowest_reply));
        reply_deadline_ = Clock::now() + parts_.limits.reply_time + more;
        Lowest().expires_at(reply_deadline_);
    }

    /// Sends `reply`; then the connection waits for the next request when `keep` is set, and ends otherwise.
    void Send(server::Reply reply, bool keep) {
        keep_ = keep;
        if (!keep) parser_.reset();
        if (reply.file && reply.file->length > 0) return SendFile(std::move(reply));
        auto response = std::make_shared<http::response<http::string_body>>();
        Describe(reply, keep, std::ssize(reply.body), *response);
        if (!head_only_) response->body() = std::move(reply.body);
        ExpireReply(std::ssize(response->body()));
        http::async_write(stream_, *response,
                          [self = Self(), response](const error_code& error, size_t) { self->Replied(error); });
    }

    void SendFile(server::Reply reply) {
        const FilePart& part = *reply.file;
        file_.emplace(open(part.path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!*file_) {
            engine::Log::Error("cannot read {}", part.path);
            return Send({kServerError}, keep_);
        }
        file_reply_.emplace();
        Describe(reply, keep_, part.length, *file_reply_);
        file_offset_ = part.offset;
        file_left_ = head_only_ ? 0 : part.length;
        file_reply_->body().data = nullptr;
        file_reply_->body().more = file_left_ > 0;
        file_writer_.emplace(*file_reply_);
        ExpireReply(file_left_);
        if constexpr (!kSecure) {
            // The system copies the file to the socket itself, the head in the same packets as its start.
            if (file_left_ > 0) {
                Cork(true);
                return http::async_write_header(stream_, *file_writer_,
                                                [self = Self()](const error_code& error, size_t) {
                                                    if (error) return self->Sent(error);
                                                    self->timer_.expires_at(self->reply_deadline_);
                                                    self->timer_.async_wait([self](const error_code& error) {
                                                        if (!error) self->Close();
                                                    });
                                                    self->SendFileBytes();
                                                });
            }
        }
        chunk_.resize(std::min<int64_t>(kChunkBytes, part.length));
        SendChunk();
    }

    void SendFileBytes() {
        for (;;) {
            off_t offset = file_offset_;
            const ssize_t sent = sendfile(Lowest().socket().native_handle(), **file_, &offset, file_left_);
            if (sent > 0) {
                file_offset_ = offset;
                if ((file_left_ -= sent) == 0) return Sent({});
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            } else {
                return Sent(net::error::broken_pipe);  // Or the file shrank under it.
            }
        }
        Lowest().socket().async_wait(tcp::socket::wait_write, [self = Self()](const error_code& error) {
            if (error) return self->Sent(error);
            self->SendFileBytes();
        });
    }

    void Cork(bool on) {
        const int value = corked_ = on;
        setsockopt(Lowest().socket().native_handle(), IPPROTO_TCP, TCP_CORK, &value, sizeof value);
    }

    void Sent(const error_code& error) {
        if (corked_) Cork(false);
        timer_.cancel();
        file_writer_.reset();
        file_reply_.reset();
        file_.reset();
        Replied(error);
    }

    void SendChunk() {
        auto& body = file_reply_->body();
        if (file_left_ > 0) {
            const ssize_t count =
                pread(**file_, chunk_.data(), std::min<int64_t>(std::ssize(chunk_), file_left_), file_offset_);
            if (count <= 0) return Close();  // The file shrank under it.
            file_offset_ += count;
            file_left_ -= count;
            body.data = chunk_.data();
            body.size = static_cast<size_t>(count);
            body.more = file_left_ > 0;
        }
        http::async_write(stream_, *file_writer_, [self = Self()](error_code error, size_t) {
            if (error == http::error::need_buffer) error = {};
            if (error || self->file_writer_->is_done()) return self->Sent(error);
            self->SendChunk();
        });
    }

    void Replied(const error_code& error) {
        if (error) return Close();
        if (keep_) return WaitForRequest();
        // The connection ends once the client has read the reply and closed its side, within the bound on the reply.
        if constexpr (kSecure) {
            if (!refused_) {
                return stream_.async_shutdown([self = Self()](const error_code& error) { self->Close(!error); });
            }
        }
        // A refused request may still be arriving: what is left of it is dropped, so that the refusal is read.
        error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        if (refused_) Lowest().expires_after(kDroppingTime);
        Drop(0);
    }

    void Drop(size_t dropped) {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kReadBytes),
                                [self = Self(), dropped](const error_code& error, size_t count) {
                                    if (error || dropped + count > kMaxDroppedBytes)
                                        return self->Close(error == net::error::eof);
                                    self->Drop(dropped + count);
                                });
    }

    /// Resets the connection, unless `gently`, once the client has what it was sent.
    void Close(bool gently = false) {
        error_code ignored;
        if (gently) Lowest().socket().set_option(net::socket_base::linger(false, 0), ignored);
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
        timer_.cancel();
    }

    Listener::Parts& parts_;
    const uint64_t id_;
    const std::string peer_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    size_t head_read_ = 0;  ///< Of the head under way, what the parser has taken.
    size_t held_ = 0;       ///< As last counted.
    size_t answered_ = 0;
    bool keep_ = false, head_only_ = false, refused_ = false, corked_ = false;

    std::optional<engine::Descriptor> file_;
    std::optional<http::response<http::buffer_body>> file_reply_;
    std::optional<http::response_serializer<http::buffer_body>> file_writer_;
    int64_t file_offset_ = 0, file_left_ = 0;
    std::vector<char> chunk_;
    Clock::time_point reply_deadline_;
    net::steady_timer timer_;  ///< Bounds a reply that the system sends from the file.
};

}  // namespace

void Listener::Parts::Accept() {
    acceptor->async_wait(tcp::acceptor::wait_read, [this](const error_code& error) {
        if (error == net::error::operation_aborted || !acceptor->is_open()) return;
        // A few at a time, so that a flood of them leaves this thread to its connections in between.
        for (int taken = 0; taken < 64;) {
            // Marked to close on exec as it is made: a program that the app starts would otherwise hold the
            // connection open, unanswered, after it was closed here.
            const int socket = accept4(acceptor->native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (socket >= 0) {
                error_code ignored;
                tcp::socket connection(contexts[next_context++ % contexts.size()]->io);
                connection.assign(acceptor->local_endpoint(ignored).protocol(), socket, ignored);
                Welcome(std::move(connection));
                ++taken;
            } else if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return Accept();
            } else {
                // Out of files, most likely: the connections that end make room.
                retry->expires_after(std::chrono::milliseconds(50));
                return retry->async_wait([this](const error_code& error) {
                    if (!error) Accept();
                });
            }
        }
        Accept();
    });
}

void Listener::Parts::Welcome(tcp::socket socket) {
    error_code error;
    socket.set_option(tcp::no_delay(true), error);
    // What the system buffers of a reply stays near what the client has read, so that the bound on the reply holds.
    socket.set_option(net::socket_base::send_buffer_size(kSendBufferBytes), error);
    // A connection ended by its deadlines is reset, and what it had not read is dropped at once.
    socket.set_option(net::socket_base::linger(true, 0), error);
    const auto remote = socket.remote_endpoint(error);
    if (error) return;
    std::string peer = AddressText(remote.address());
    const uint64_t id = peers.NextId();
    std::shared_ptr<Connection> connection;
    if (secure) {
        connection = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            *this, id, peer, beast::ssl_stream<beast::tcp_stream>(std::move(socket), tls));
    } else {
        connection =
            std::make_shared<Session<beast::tcp_stream>>(*this, id, peer, beast::tcp_stream(std::move(socket)));
    }
    if (peers.Admit(id, connection, peer)) connection->Start();
}

namespace {

void LoadTls(const Listener::Address& address, net::ssl::context& context) {
    SSL_CTX* tls = context.native_handle();
    SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(tls, address.cert_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls, address.key_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls) != 1) {
        throw engine::Error("cannot use {} with {}; give a PEM certificate and its key", address.cert_file,
                            address.key_file);
    }
}

unsigned IoThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostIoThreads); }

/// `limits`, with room for as many connections as the open files allow when it gives no number, and the other caps
/// no larger.
ConnectionLimits Fitted(ConnectionLimits limits) {
    if (limits.open == 0) limits.open = ConnectionsThatFit(IoThreads());
    limits.per_address = std::min(limits.per_address, limits.open);
    limits.waiting = std::min(limits.waiting, limits.open);
    return limits;
}

}  // namespace

Listener::Listener(const Address& address, const ConnectionLimits& limits, Handler handler, Quick quick)
    : parts_(std::make_shared<Parts>(Fitted(limits), std::move(handler), std::move(quick), !address.cert_file.empty())),
      scheme_(parts_->secure ? "https" : "http") {
    if (parts_->secure) LoadTls(address, parts_->tls);
    error_code error;
    const tcp::endpoint endpoint(net::ip::make_address(address.host, error), static_cast<uint16_t>(address.port));
    const unsigned threads = IoThreads();
    for (unsigned i = 0; i < threads; ++i) parts_->contexts.push_back(std::make_unique<Parts::Context>());
    auto& acceptor = parts_->acceptor.emplace(parts_->contexts[0]->io);
    parts_->retry.emplace(parts_->contexts[0]->io);
    if (!error) acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Or the port would go on taking connections in a child, unanswered.
        fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
        acceptor.non_blocking(true, error);
        // Lets a restarted server take its port at once; a second server on it is still refused.
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    }
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(SOMAXCONN, error);
    if (error) throw engine::Error("cannot listen on {}:{}; choose a free port", address.host, address.port);
    port_ = acceptor.local_endpoint().port();

    parts_->Accept();
    for (const auto& context : parts_->contexts) {
        parts_->threads.emplace_back([&io = context->io] {
            // A client that goes while a file is sent to it would otherwise end the process: sendfile, unlike send,
            // cannot be told not to raise SIGPIPE.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            // What a callback throws ends its connection, whose last owner it was, and no other.
            for (;;) {
                try {
                    io.run();
                    return;
                } catch (const std::exception& error) {
                    engine::Log::Error("a connection ended on {}", error.what());
                }
            }
        });
    }
}

Listener::~Listener() {
    std::vector<std::shared_ptr<Connection>> open = parts_->peers.Stop();
    net::post(parts_->contexts[0]->io, [parts = parts_.get()] {
        error_code ignored;
        parts->acceptor->close(ignored);
        parts->retry->cancel();
    });
    for (const auto& connection : open) connection->Cut();
    open.clear();
    // The calls of the handler under way end; their replies find their connections closed.
    parts_->handlers.join();
    for (const auto& context : parts_->contexts) context->working.reset();
    for (auto& thread : parts_->threads) thread.join();
}

std::string Listener::Url(const std::string& host) const { return fmt::format("{}://{}:{}", scheme_, host, port_); }

}  // namespace littlesums::server
