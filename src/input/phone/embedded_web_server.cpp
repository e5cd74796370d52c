#include "input/phone/embedded_web_server.h"

#include <algorithm>
#include <map>

#include "engine/base/fault_watch.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/addresses.h"
#include "engine/net/qr_code.h"
#include "engine/net/url.h"
#include "engine/scene/reflection.h"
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

}  // namespace

void EmbeddedWebServer::pushEvent(std::string evt) {
    offered_ = evt;
    round_ = ++*rounds;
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

void EmbeddedWebServer::OnUpdate() {
    // A listener may end the scene, and this server with it.
    while (_http_listener && HasTheRequests()) {
        std::optional<HttpExchange> exchange = _http_listener->Take();
        if (!exchange) return;
        Handle(*exchange);
    }
}

void EmbeddedWebServer::Handle(HttpExchange& exchange) {
    const std::string target = exchange.Target();
    if (target == "/") {
        if (!SendFile(exchange, _index)) return;
        _simple_handler.HasListeners() ? _simple_handler.Raise(std::nullopt) : _complex_handler.Raise(nullptr);
    } else if (target.starts_with(kStatic) && StaysInFolder(UrlDecode(target))) {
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
    const FaultWatch listeners;
    if (_simple_handler.HasListeners()) {
        for (const std::string& op : QueryValues(exchange.Target(), "op")) _simple_handler.Raise(UrlDecode(op));
    } else if (_complex_handler.HasListeners()) {
        _complex_handler.Raise(&exchange);
    } else {
        return exchange.Respond(500);
    }
    exchange.Respond(listeners.SawFault() ? 500 : 200);
}

}  // namespace input
