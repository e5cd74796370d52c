// Whatever a stranger on the home network sends to the phone server: no fault, and no file from outside its folder.
// The first byte picks how the request begins; the rest follows as it is.
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/base/descriptor.h"
#include "engine/base/files.h"
#include "engine/runtime.h"
#include "engine/scene/node.h"
#include "engine/storage/paths.h"
#include "input/phone/embedded_web_server.h"

namespace {

using namespace engine;

constexpr char kSecret[] = "not for phones";

class Tv {
public:
    Tv() {
        Paths::Configure({.content = folder_ / "content", .data = folder_ / "data"});
        for (const char* page : {"/www/simple.html", "/www/static/a"}) WriteFile(Paths::StreamingAssets() + page, "a");
        WriteFile(Paths::StreamingAssets() + "/a", kSecret);
        HttpListener::UseFreePorts(true);
        const Ref<input::EmbeddedWebServer> server = Node::Create("server")->Add<input::EmbeddedWebServer>();
        server->_simple_handler.Add(server, [server](const auto& op) { server->pushEvent(op.value_or("")); });
        address_.sin_port = htons(server->OpenPort());
    }

    // libFuzzer's timer interrupts calls that wait, so those that fail with EINTR are made again.
    std::string Ask(const std::string& request) {
        const Descriptor peer(socket(AF_INET, SOCK_STREAM, 0));
        while (connect(*peer, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0) {
            // After an interrupted connect the connection goes on: the next call waits for it, or finds it made.
            if (errno == EISCONN) break;
            if (errno != EINTR && errno != EALREADY) std::abort();
        }
        for (size_t sent = 0; sent < request.size();) {
            const ssize_t count = send(*peer, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EINTR) break;  // The server may close before it has read it all.
            sent += std::max<ssize_t>(count, 0);
        }
        shutdown(*peer, SHUT_WR);
        for (std::string reply;; runtime_.Frame(0)) {
            char bytes[4096];
            const ssize_t count = recv(*peer, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return reply;
            if (count > 0) reply.append(bytes, count);
            std::this_thread::yield();
        }
    }

private:
    TempFolder folder_;
    Runtime runtime_;
    sockaddr_in address_{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr const char* kRequests[] = {
        "{}",
        "GET /{} HTTP/1.1\r\n\r\n",
        "GET /static/{} HTTP/1.1\r\n\r\n",
        "GET /push?op={} HTTP/1.1\r\n\r\n",
        "GET /push?round=0&op=1&id={} HTTP/1.1\r\n\r\n",
        "GET /pull HTTP/1.1\r\nRange: bytes={}\r\n\r\n",
        "POST /push HTTP/1.1\r\nContent-Length: {}\r\n\r\nbody",
    };
    if (size == 0) return 0;
    static Tv tv;
    const std::string rest(data + 1, data + size);
    const std::string reply = tv.Ask(fmt::format(fmt::runtime(kRequests[data[0] % std::size(kRequests)]), rest));
    // The poll hands back what was pushed, whatever its bytes.
    const bool still_serves = tv.Ask("GET /pull HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200");
    if (!still_serves || reply.ends_with(kSecret) || !TakeFaults().empty()) std::abort();
    return 0;
}
