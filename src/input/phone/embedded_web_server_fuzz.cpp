// Whatever a stranger on the home network sends to the phone servers: no fault, and no file from outside their folder.
// Two of them listen in the whole app: one whose taps a game takes, and the writing page's, which draws what a phone
// sends. The input picks a request, a method and a target, and its other bytes go into the request as they are. A
// request that names the round on offer or the sheet to draw on names the one that "/state" gives just before, so that
// it reaches a tap in the current round and a drawing on the current sheet, however rounds and sheets are counted.
// With LITTLESUMS_TALLY set, the target prints at exit what the requests came to, one "tally" line each.
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "drive/driver.h"
#include "engine/base/descriptor.h"
#include "engine/base/files.h"
#include "engine/scene/node.h"
#include "engine/storage/paths.h"
#include "input/phone/embedded_web_server.h"

namespace {

using namespace engine;

constexpr char kSecret[] = "not for phones";

/// How the writing page names its sheet to the phone.
struct Sheet {
    std::string writing;
    int sheet = 0;
    JSON_MEMBERS(writing, sheet)
};

/// What the requests came to, by name.
std::map<std::string, int>& Tally() {
    static auto* tally = new std::map<std::string, int>;
    return *tally;
}

void PrintTally() {
    for (const auto& [what, count] : Tally()) fmt::print("tally\tphone_fuzz: {}\t{}\n", what, count);
}

/// The app's content, as it is, with a secret beside the pages' folder. Its files are links to the built ones where
/// the file system lets them be.
class Content {
public:
    Content() {
        namespace fs = std::filesystem;
        Paths::Configure({});
        std::error_code linked;
        fs::copy(Paths::Content(), Path(), fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked) {
            fs::remove_all(Path());
            fs::copy(Paths::Content(), Path(), fs::copy_options::recursive);
        }
        WriteFile((Path() / "streaming/a").string(), kSecret);
        // The app's own temporary folders go in here too, so that they go with it at exit.
        setenv("TMPDIR", folder_.Path().c_str(), 1);
    }

    std::filesystem::path Folder() const { return folder_.Path(); }
    std::filesystem::path Path() const { return folder_ / "content"; }

private:
    TempFolder folder_;
};

/// The app at the writing page, with a server beside it whose game takes a tap in the parent's turn.
class Tv {
public:
    Tv() : app_({.content = content_.Path().string()}) {
        const auto course = app_.Course();
        for (int unit = 0; unit < std::ssize(course); ++unit) {
            const auto part = std::ranges::find(course[unit], "writing");
            if (part != course[unit].end()) app_.Open(unit, static_cast<int>(part - course[unit].begin()));
        }
        if (app_.Dialog()) {
            app_.Step(0.5);
            app_.Key("ok");
        }
        if (app_.Scene() != "writing" || !app_.StepUntil([&] { return !!app_.Focus(); }, 30)) std::abort();
        for (const auto& server : input::EmbeddedWebServer::All()) {
            if (server->_index == "draw.html" && server->OpenPort()) writing_.sin_port = htons(server->OpenPort());
        }
        for (const auto& node : app_.Node("Canvas")->Subtree()) {
            if (!lines_) lines_ = node->FindChild("lines");
        }

        // A port of its own, so that the writing page's server does not take its requests.
        const Ref<Node> node = Node::Create("taps");
        node->Hide();
        const Ref<input::EmbeddedWebServer> server = node->Add<input::EmbeddedWebServer>();
        server->_port = 1;
        node->Show();
        server->_simple_handler.Add({server, [this, server](const std::optional<std::string>& op) {
                                         if (op && parents_turn_) ++taken_;
                                         parents_turn_ = !op || !parents_turn_;
                                         server->pushEvent(op.value_or(""));
                                     }});
        server->_tv_state = {server, [this](input::TvState& state) {
                                 state.turn = parents_turn_ ? "parent" : "child";
                                 state.taken = taken_;
                             }};
        taps_.sin_port = htons(server->OpenPort());
        if (!writing_.sin_port || !taps_.sin_port || !lines_) std::abort();
        // Time stands still from here on, so that nothing of the app's own comes between the requests.
        app_.run_frame = [](littlesums::App& app) { app.Frame(0); };
    }

    /// The writing page's server, or else the other one.
    std::string Ask(bool writing, const std::string& request) { return Ask(writing ? writing_ : taps_, request); }

    /// What "/state" says now.
    input::TvState State(bool writing) {
        const std::string reply = Ask(writing, "GET /state HTTP/1.1\r\n\r\n");
        const size_t body = reply.find("\r\n\r\n");
        const auto state =
            json::JsonMapper::TryToObject<input::TvState>(reply.substr(std::min(body + 4, reply.size())));
        if (!state) std::abort();
        return *state;
    }

    /// The sheet that the writing page offers now.
    int SheetOnOffer() {
        const auto sheet = json::JsonMapper::TryToObject<Sheet>(State(true).choices);
        return sheet ? sheet->sheet : 0;
    }

    std::filesystem::path Folder() const { return content_.Folder(); }

    /// Clean paper on the TV, so that a drawing shows whether it was drawn.
    void ClearThePaper() { lines_->DestroyChildrenNow(); }
    bool Drawn() const { return lines_->ChildCount() > 0; }

private:
    // libFuzzer's timer interrupts calls that wait, so those that fail with EINTR are made again.
    std::string Ask(const sockaddr_in& address, const std::string& request) {
        const Descriptor peer(socket(AF_INET, SOCK_STREAM, 0));
        while (connect(*peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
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
        for (std::string reply;; app_.Frames(1)) {
            char bytes[4096];
            const ssize_t count = recv(*peer, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return reply;
            if (count > 0) reply.append(bytes, count);
            std::this_thread::yield();
        }
    }

    Content content_;
    drive::Driver app_;
    Ref<Node> lines_;
    bool parents_turn_ = true;
    int taken_ = 0;
    sockaddr_in writing_{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    sockaddr_in taps_ = writing_;
};

struct Request {
    /// fmt's named arguments: {rest} the input's other bytes, {size} the length of the body, {method} and {target}
    /// as picked, {round} the round on offer, {id} one that no tap has had, {sheet} the sheet on offer.
    const char* text;
    /// To the writing page's server.
    bool writing = false;
};

constexpr Request kRequests[] = {
    {"{rest}"},
    {"GET /{rest} HTTP/1.1\r\n\r\n"},
    {"GET /static/{rest} HTTP/1.1\r\n\r\n"},
    {"GET /push?op={rest} HTTP/1.1\r\n\r\n"},
    {"GET /push?round={round}&op={rest}&id={id} HTTP/1.1\r\n\r\n"},
    {"GET /push?round={round}&op=1&id={rest} HTTP/1.1\r\n\r\n"},
    {"GET /push?round={rest}&op=1&id={id} HTTP/1.1\r\n\r\n"},
    {"GET /push?{rest}&round={round} HTTP/1.1\r\n\r\n"},
    {"GET /pull HTTP/1.1\r\nRange: bytes={rest}\r\n\r\n"},
    {"GET /state HTTP/1.1\r\nCookie: {rest}\r\n\r\n"},
    {"{method} {target} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n{rest}"},
    {"{method} {target} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n{rest}", true},
    {"POST /push HTTP/1.1\r\nContent-Length: {rest}\r\n\r\nbody"},
    {"GET / HTTP/1.1\r\n\r\n", true},
    {"POST /push?sheet={sheet} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n{rest}", true},
    {"POST /push?sheet={sheet} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n[[[0.5,0.5],[{rest}]]]", true},
    {"POST /push?sheet={rest} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n[[[0,0],[0.5,1]]]", true},
    {"POST /push?sheet={sheet}&{rest} HTTP/1.1\r\nContent-Length: {size}\r\n\r\n[[[0,0],[0.5,1]]]", true},
    {"POST /push HTTP/1.1\r\nContent-Length: {size}\r\n\r\n{rest}", true},
};
constexpr const char* kMethods[] = {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "CONNECT"};
constexpr const char* kTargets[] = {"/", "/pull", "/state", "/push", "/push?op=1", "/static/phone.css", "/other"};

/// Counts what a reply came to. `round` is the one on offer, where the request named it, else 0.
void Count(const std::string& request, const std::string& reply, int round) {
    const size_t head = reply.find("\r\n\r\n");
    if (head == std::string::npos) return void(++Tally()["closed without an answer"]);
    const std::string status = reply.substr(0, reply.find("\r\n")), body = reply.substr(head + 4);
    ++Tally()["answered " + status.substr(std::min(status.find(' ') + 1, status.size()))];
    if (status.starts_with("HTTP/1.1 405 ")) ++Tally()["method refused: " + request.substr(0, request.find(' '))];
    if (body.starts_with(R"({"game":)")) ++Tally()["state told"];
    if (!body.starts_with(R"({"id":)")) return;
    if (const auto tap = json::JsonMapper::TryToObject<input::TapFate>(body)) {
        ++Tally()[fmt::format("tap {}{}", tap->fate, round && tap->round == round ? " in the round on offer" : "")];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static Tv& tv = []() -> Tv& {
        if (std::getenv("LITTLESUMS_TALLY")) std::atexit(PrintTally);
        // The app is not taken down at exit, where the statics that it uses may have gone before it; its copy of
        // the content is removed.
        static Tv* const made = new Tv;
        std::atexit([] { std::filesystem::remove_all(made->Folder()); });
        return *made;
    }();
    static int ids = 0;
    FuzzedDataProvider input(data, size);
    const Request& request = input.PickValueInArray(kRequests);
    const char* method = input.PickValueInArray(kMethods);
    const char* target = input.PickValueInArray(kTargets);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const std::string_view text = request.text;
    const int round = text.find("{round}") != text.npos ? tv.State(false).round : 0;
    const int sheet = text.find("{sheet}") != text.npos ? tv.SheetOnOffer() : 0;
    if (request.writing) tv.ClearThePaper();
    // The body first, so that the head can give its length.
    const size_t head = std::min(text.find("\r\n\r\n"), text.size());
    const std::string id = fmt::format("fuzz{}", ++ids);
    const auto format = [&](std::string_view part, size_t size) {
        return fmt::format(fmt::runtime(part), fmt::arg("rest", rest), fmt::arg("size", size),
                           fmt::arg("method", method), fmt::arg("target", target), fmt::arg("round", round),
                           fmt::arg("id", id), fmt::arg("sheet", sheet));
    };
    const std::string body = format(text.substr(head), 0);
    const std::string asked = format(text.substr(0, head), body.size() - std::min<size_t>(body.size(), 4)) + body;
    const std::string reply = tv.Ask(request.writing, asked);
    Count(asked, reply, round);
    if (request.writing && tv.Drawn()) ++Tally()["drawing drawn by the writing page"];
    // The poll hands back what was pushed, whatever its bytes.
    const bool still_serves = tv.Ask(request.writing, "GET /pull HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200");
    if (!still_serves || reply.ends_with(kSecret) || !TakeFaults().empty()) std::abort();
    return 0;
}
