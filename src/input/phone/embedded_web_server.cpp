#include "input/phone/embedded_web_server.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <ranges>

#include "engine/base/fault_watch.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/addresses.h"
#include "engine/net/qr_code.h"
#include "engine/net/url.h"
#include "engine/scene/reflection.h"
#include "engine/storage/paths.h"
#include "framework/tools/resources.h"

namespace input {

using namespace engine;

COMPONENT(EmbeddedWebServer, Component) {
    FIELD(_port);
    FIELD(_www_root);
    FIELD(_index);
    FIELD(_fallback);
}

namespace {

constexpr int kQrSize = 128;
constexpr std::string_view kStatic = "/static/";
/// Longer ids are no ids, and longer ops are not repeated in a tap's fate.
constexpr size_t kLongestId = 32, kLongestOp = 64;
/// What one frame answers at most; the rest wait for the next. Two phones ask a few times a second.
constexpr int kMostRequestsAFrame = 8;
/// The queue for "/pull" keeps the newest texts; "/state" says the current one to every page anyway.
constexpr size_t kMostQueued = 8;

/// Rounds are counted for the app, so that a page that goes from one server to another never sees them go back.
Global<int> rounds;

std::string ContentTypeOf(std::string_view path) {
    static const std::map<std::string_view, std::string> kTypes = {{"html", "text/html; charset=utf-8"},
                                                                   {"css", "text/css; charset=utf-8"},
                                                                   {"js", "text/javascript; charset=utf-8"},
                                                                   {"json", "application/json"},
                                                                   {"png", "image/png"},
                                                                   {"jpg", "image/jpeg"},
                                                                   {"svg", "image/svg+xml"}};
    const auto type = kTypes.find(path.substr(path.rfind('.') + 1));
    return type == kTypes.end() ? "application/octet-stream" : type->second;
}

/// The path is decoded once, here, and nowhere after; so what passes is what the file system sees.
bool StaysInFolder(const std::string& path) {
    return ("/" + path + "/").find("/../") == std::string::npos &&
           path.find_first_of(std::string_view("\\\0", 2)) == std::string::npos;
}

/// Whether the file that `path` names under `folder` is in `folder`/static, once every link has been followed.
bool LinksStayInStatic(const std::string& folder, const std::string& path) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder + "/static", error),
                                file = std::filesystem::weakly_canonical(folder + "/" + path, error);
    return !error && std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

/// The methods that a known target takes; empty for any other target.
std::string_view MethodsFor(const std::string& target) {
    if (target == "/push" || target.starts_with("/push?")) return "GET, POST";
    if (target == "/" || target == "/pull" || target == "/state" || target.starts_with(kStatic)) return "GET";
    return "";
}

bool Takes(std::string_view methods, const std::string& method) {
    return fmt::format(", {}, ", methods).find(fmt::format(", {}, ", method)) != std::string::npos;
}

/// The round that a page named, when it is a count of rounds written as the TV writes one: "02" is none, as "-1" is.
std::optional<int> RoundIn(const std::string& text) {
    int round = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, round);
    if (error != std::errc() || stop != end || round < 0 || std::to_string(round) != text) return std::nullopt;
    return round;
}

/// The ops of a push, unescaped.
std::vector<std::string> OpsIn(const std::string& target) {
    std::vector<std::string> ops;
    for (const std::string& op : QueryValues(target, "op")) ops.push_back(UrlDecode(op));
    return ops;
}

std::string JoinedOps(const std::vector<std::string>& ops) {
    std::string joined;
    for (const std::string& op : ops) joined += (joined.empty() ? "" : " ") + op;
    return joined;
}

/// A tap as its fate names it. What is kept for every page to hear stays small, whatever a page sends.
TapFate TapOf(const std::vector<std::string>& ops, std::string id, int round) {
    TapFate tap{.id = id.size() > kLongestId ? "" : std::move(id), .round = round, .op = JoinedOps(ops)};
    if (tap.op.size() > kLongestOp) tap.op.clear();
    return tap;
}

}  // namespace

void EmbeddedWebServer::pushEvent(std::string evt) {
    offered_ = evt;
    round_ = ++*rounds;
    // A plain push that waits was made on the choices that are gone now.
    held_.clear();
    Queue(std::move(evt));
}

void EmbeddedWebServer::PushAgain(std::string evt) {
    if (round_ == 0 || evt != offered_) return pushEvent(std::move(evt));
    Queue(std::move(evt));
}

void EmbeddedWebServer::Queue(std::string evt) {
    if (!_push_data.empty() && _push_data.back() == evt) return;
    if (_push_data.size() == kMostQueued) _push_data.erase(_push_data.begin());
    _push_data.push_back(std::move(evt));
}

const std::vector<std::string>& EmbeddedWebServer::GetIPs() { return _ips = OwnAddresses(); }

PicturePtr EmbeddedWebServer::GetQRCode(const std::string& ip) const {
    const std::string address = fmt::format("http://{}:{}/", ip, OpenPort() ? OpenPort() : _port);
    return Picture::FromBitmap(QrCode(address).Draw(kQrSize, kQrSize), address, true);
}

void EmbeddedWebServer::OnEnabled() {
    for (const auto& other : All()) {
        if (other->_port == _port && other->_http_listener) _http_listener = other->_http_listener;
    }
    if (!_http_listener) _http_listener = std::make_shared<HttpListener>(_port);
}

bool EmbeddedWebServer::HasTheRequests() const {
    const EmbeddedWebServer* chosen = nullptr;
    for (const auto& server : All()) {
        if (server->_http_listener != _http_listener) continue;
        if (!chosen || chosen->_fallback || !server->_fallback) chosen = server.Get();
    }
    return chosen == this;
}

void EmbeddedWebServer::OnDisabled() {
    _http_listener.reset();
    // What nobody hears now was for the scene that has gone.
    held_.clear();
}

void EmbeddedWebServer::OnUpdate() {
    if (!held_.empty() && !Time::SceneHeld()) PassOnHeld();
    // A listener may end the scene, and this server with it.
    for (int taken = 0; _http_listener && HasTheRequests(); ++taken) {
        if (taken == kMostRequestsAFrame) return Time::StayAwake();  // the rest go in the next frame
        std::optional<HttpExchange> exchange = _http_listener->Take();
        if (!exchange) return;
        Handle(*exchange);
    }
}

void EmbeddedWebServer::Handle(HttpExchange& exchange) {
    const std::string target = exchange.Target();
    if (const std::string_view methods = MethodsFor(target); !methods.empty() && !Takes(methods, exchange.Method())) {
        exchange.RefuseMethod(std::string(methods));
    } else if (target == "/") {
        if (!SendFile(exchange, _index)) return;
        _simple_handler.HasListeners() ? _simple_handler.Raise(std::nullopt) : _complex_handler.Raise(nullptr);
    } else if (target.starts_with(kStatic) && StaysInFolder(UrlDecode(target)) &&
               LinksStayInStatic(Paths::StreamingAssets() + "/" + _www_root, UrlDecode(target).substr(1))) {
        SendFile(exchange, UrlDecode(target).substr(1));
    } else if (target == "/pull") {
        exchange.Respond(200, json::JsonMapper::ToJson(std::exchange(_push_data, {})), "application/json");
    } else if (target == "/state") {
        TvState state;
        _tv_state(state);
        state.round = round_;
        state.paused = Time::SceneHeld();
        state.page = _index;
        state.choices = offered_;
        state.taps = TapsFor(exchange.Device());
        exchange.Respond(200, json::JsonMapper::ToJson(state), "application/json");
    } else if (target == "/push" || target.starts_with("/push?")) {
        TakePush(exchange);
    } else {
        exchange.Respond(404);
    }
}

bool EmbeddedWebServer::SendFile(HttpExchange& exchange, const std::string& path) const {
    const std::string name = _www_root + "/" + path;
    if (!OrvaneEngine::Tools::HasStreamingAsset(name)) {
        exchange.Respond(404);
        return false;
    }
    const auto file = OrvaneEngine::Tools::loadStreamingAsset(name);
    file ? exchange.Respond(200, *file, ContentTypeOf(path)) : exchange.Respond(500);
    return file.has_value();
}

void EmbeddedWebServer::TakePush(HttpExchange& exchange) {
    const std::string& target = exchange.Target();
    const bool tagged = !QueryValues(target, "id").empty() || !QueryValues(target, "round").empty();
    if (tagged && _simple_handler.HasListeners()) return TakeTap(exchange);
    if (_simple_handler.HasListeners() && Time::SceneHeld()) {
        // Behind the pause panel the game stands still: a push that names no round waits for it to go on, first come
        // first kept, as it waits while the child decides whether to leave.
        std::vector<std::string> ops = OpsIn(target);
        if (!ops.empty() && held_.size() < kPushesHeld) held_.push_back({exchange.Device(), std::move(ops)});
        return exchange.Respond(200);
    }
    if (_simple_handler.HasListeners()) {
        return exchange.Respond(RaisePlain(exchange.Device(), OpsIn(target)) == Raised::Failed ? 500 : 200);
    }
    if (!_complex_handler.HasListeners()) return exchange.Respond(500);
    const FaultWatch listeners;
    _complex_handler.Raise(&exchange);
    exchange.Respond(listeners.SawFault() ? 500 : 200);
}

void EmbeddedWebServer::PassOnHeld() {
    for (const HeldPush& push : std::exchange(held_, {})) {
        if (RaisePlain(push.device, push.ops) == Raised::Gone) return;
    }
}

EmbeddedWebServer::Raised EmbeddedWebServer::RaiseTap(const std::vector<std::string>& ops) {
    TvState before, after;
    _tv_state(before);
    const FaultWatch listeners;
    for (const std::string& op : ops) {
        _simple_handler.Raise(op);
        // A listener may have ended the scene, and this server with it.
        if (!Alive() || !_http_listener) return listeners.SawFault() ? Raised::Failed : Raised::Gone;
    }
    if (listeners.SawFault()) return Raised::Failed;
    _tv_state(after);
    // Where the game does not say what it does, a tap that arrived is taken as far as anyone can tell.
    return after.taken > before.taken || after.turn.empty() ? Raised::Taken : Raised::NotTaken;
}

EmbeddedWebServer::Raised EmbeddedWebServer::RaisePlain(const std::string& device,
                                                        const std::vector<std::string>& ops) {
    // It was made on the choices on offer when it came, or, held, on those still on offer.
    TapFate tap = TapOf(ops, "", round_);
    const Raised raised = RaiseTap(ops);
    if (raised == Raised::Taken) {
        tap.fate = "taken";
        KeepTaken(device, {.fate = tap, .order = ++taps_heard_});
    }
    return raised;
}

void EmbeddedWebServer::TakeTap(HttpExchange& exchange) {
    const std::vector<std::string> ids = QueryValues(exchange.Target(), "id"),
                                   rounds = QueryValues(exchange.Target(), "round"), ops = OpsIn(exchange.Target());
    TapFate tap = TapOf(ops, ids.empty() ? "" : ids.front(), round_);
    // What a copy repeats, however long: the op, and the round or that it named none.
    const size_t sent = std::hash<std::string>{}(JoinedOps(ops) + (rounds.empty() ? "\n" : "\n=" + rounds.front()));
    // A page sends a tap again until it hears of it; the first answer holds for every copy. A copy comes from the
    // same device with the same id, op and round: the same id with anything else is another tap.
    const std::string& device = exchange.Device();
    const auto copies = [&](const KeptFate& kept) { return kept.fate.id == tap.id && kept.sent == sent; };
    if (const auto own = std::ranges::find(fates_, device, &DeviceFates::device);
        !tap.id.empty() && own != fates_.end()) {
        if (const auto copy = std::ranges::find_if(own->fates, copies); copy != own->fates.end()) {
            own->heard = ++taps_heard_;
            return exchange.Respond(200, json::JsonMapper::ToJson(copy->fate), "application/json");
        }
    }
    // A taken tap outlasts the device's other fates, whoever else taps meanwhile.
    if (const auto copy = std::ranges::find_if(
            taken_, [&](const TakenTap& taken) { return taken.device == device && copies(taken.kept); });
        !tap.id.empty() && copy != taken_.end()) {
        return exchange.Respond(200, json::JsonMapper::ToJson(copy->kept.fate), "application/json");
    }
    if (!rounds.empty() && RoundIn(rounds.front()) != round_) {
        // Made for choices that are no longer on offer: whatever stands in its place now is not what was tapped.
        // A round that the TV could not have given is named as none.
        tap.round = RoundIn(rounds.front()).value_or(0);
        tap.fate = "round";
    } else if (Time::SceneHeld()) {
        // Behind the pause panel the game stands still, and a tap taken there would move it on unseen.
        tap.fate = "paused";
    } else {
        TvState before;
        _tv_state(before);
        // A tap that the game would keep back for later is not used: its page is told so, and it stays untaken.
        if (before.holds_taps) {
            tap.fate = "turn";
        } else {
            const Raised raised = RaiseTap(ops);
            if (raised == Raised::Failed) return exchange.Respond(500);
            if (raised == Raised::Gone) return exchange.Respond(200);
            tap.fate = raised == Raised::Taken ? "taken" : "turn";
        }
    }
    if (!tap.id.empty()) {
        DeviceFates& own = FatesOf(device);
        own.heard = ++taps_heard_;
        own.fates.push_back({.fate = tap, .sent = sent, .order = taps_heard_});
        if (own.fates.size() > kFatesKept) own.fates.pop_front();
        if (tap.fate == "taken") KeepTaken(device, own.fates.back());
    } else if (tap.fate == "taken") {
        // No page can ask after it, but every page marks the pick that the game took.
        KeepTaken(device, {.fate = tap, .sent = sent, .order = ++taps_heard_});
    }
    exchange.Respond(200, json::JsonMapper::ToJson(tap), "application/json");
}

EmbeddedWebServer::DeviceFates& EmbeddedWebServer::FatesOf(const std::string& device) {
    if (const auto known = std::ranges::find(fates_, device, &DeviceFates::device); known != fates_.end())
        return *known;
    // The device that has tapped least lately makes way for a new one.
    if (fates_.size() == kDevicesKept) fates_.erase(std::ranges::min_element(fates_, {}, &DeviceFates::heard));
    return fates_.emplace_back(DeviceFates{.device = device});
}

void EmbeddedWebServer::KeepTaken(const std::string& device, const KeptFate& kept) {
    taken_.push_back({.device = device, .kept = kept});
    if (taken_.size() <= kTakenKept) return;
    // Only where every tap is taken (a game that does not say) can one device fill the list, and then it pushes out
    // its own: of the devices that have the most kept, the one whose oldest is the oldest gives that up.
    std::map<std::string_view, size_t> kept_by;
    for (const TakenTap& taken : taken_) ++kept_by[taken.device];
    const size_t most = std::ranges::max(kept_by | std::views::values);
    taken_.erase(std::ranges::find_if(taken_, [&](const TakenTap& taken) { return kept_by[taken.device] == most; }));
}

std::vector<TapFate> EmbeddedWebServer::TapsFor(const std::string& device) const {
    // Every page marks another phone's pick, but a tap's id is for its own device's pages: no other can pass for it.
    std::vector<const KeptFate*> own, others;
    for (const DeviceFates& each : fates_) {
        if (each.device != device) continue;
        for (const KeptFate& kept : each.fates) own.push_back(&kept);
    }
    for (const TakenTap& taken : taken_) {
        if (taken.device != device) {
            others.push_back(&taken.kept);
        } else if (std::ranges::find(own, taken.kept.order, &KeptFate::order) == own.end()) {
            own.push_back(&taken.kept);
        }
    }
    if (others.size() > kFatesKept) others.erase(others.begin(), others.end() - kFatesKept);
    std::vector<std::pair<uint64_t, TapFate>> taps;
    for (const KeptFate* kept : own) taps.emplace_back(kept->order, kept->fate);
    for (const KeptFate* kept : others) taps.emplace_back(kept->order, TapFate{kept->fate}).second.id.clear();
    std::ranges::sort(taps, {}, &std::pair<uint64_t, TapFate>::first);
    std::vector<TapFate> fates;
    for (auto& [order, fate] : taps) fates.push_back(std::move(fate));
    return fates;
}

}  // namespace input
