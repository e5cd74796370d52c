// EmbeddedWebServer: serves the phone page, queues texts for it and raises its taps. docs/phone.md has the protocol.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_listener.h"
#include "engine/render/picture.h"
#include "engine/scene/listed.h"
#include "json/json_mapper.h"

namespace input {

/// One button of "buttons.html".
struct ButtonInfo {
    /// "image" shows the picture at `url`, under www/; "text" shows `name`.
    std::string type, name, url;
    /// What the phone sends when it is tapped.
    std::string op;
    JSON_MEMBERS(type, name, url, op)
};

struct ButtonsConfig {
    /// "b4x6", "b4x2", "b9x2", "b9x4" or "".
    std::string style;
    std::vector<ButtonInfo> buttons;
    JSON_MEMBERS(style, buttons)
};

/// What became of a tap that named its round or an id of its own. docs/phone.md.
struct TapFate {
    /// The page's own name for the tap; empty when it gave none.
    std::string id;
    /// The round that the tap was made in: the one the page named, or else the TV's when it came; 0 for a named round
    /// that is no count of rounds.
    int round = 0;
    std::string op;
    /// "taken"; or not used, and why: "round" (made for another round), "turn" (not the parent's turn), "paused".
    std::string fate;
    JSON_MEMBERS(id, round, op, fate)
};

/// What "/state" answers: what the TV is doing, so that every open page can tell the parent. docs/phone.md.
struct TvState {
    /// Which game, counted from 1 since the app started; 0 while no game says.
    int game = 0;
    /// How many texts have been pushed since the app started: it grows with every push, and never goes back.
    int round = 0;
    /// "alone", "pairing", "parent", "child" or "over"; empty while no game says.
    std::string turn;
    /// The scene is held: behind the pause panel or the rest reminder the game stands still.
    bool paused = false;
    /// How many taps the game has taken.
    int taken = 0;
    /// In a game where the parent answers, what the TV judged the last answer that a tap began; null until then.
    std::optional<bool> right;
    /// The page that "/" sends now, and the text last pushed to it: its choices, or its sheet.
    std::string page, choices;
    /// Oldest first: the fates of the last taps with ids from the device that asks, and those of its taps that the game
    /// took and are kept apart; and the taps that the game took from other devices, without their ids. A taken tap that
    /// named no id, a plain push among them, is there too, with its op and round, when the game took it as it came or
    /// as the pause ended.
    std::vector<TapFate> taps;
    /// Not sent: the game keeps plain pushes back for later, as while the child decides whether to leave. A tap that
    /// hears its fate is then not raised at all, so that one called not used is never taken afterwards.
    bool holds_taps = false;
    JSON_MEMBERS(game, round, turn, paused, taken, right, page, choices, taps)
};

/// A tap's op; nothing when a phone has loaded the page.
using SimpleEvent = engine::Event<std::optional<std::string>>;
/// The body of a push; nothing when a phone has loaded the page.
using ComplexEvent = engine::Event<const engine::HttpExchange*>;

/// Listens while it is live. Servers with the same port share one listener, and the newest gets the requests.
class EmbeddedWebServer : public engine::Listed<EmbeddedWebServer> {
public:
    int _port = 12480;
    std::string _www_root = "www";
    /// The page sent for "/".
    std::string _index = "simple.html";
    /// Gives way to any other server on its port: the overlay's does, to a scene's own.
    bool _fallback = false;

    SimpleEvent _simple_handler;
    /// Raised only when `_simple_handler` has no listener.
    ComplexEvent _complex_handler;

    /// Fills in what the TV is doing, for "/state".
    engine::Callback<TvState&> _tv_state;

    /// A phone is answered also while the scene is held; its taps are not used there, or wait for the scene to go on.
    EmbeddedWebServer() { KeepAppTime(); }

    /// Queues a text for the phone's next poll, and makes it what "/state" says is on offer: a new round, even when
    /// the text is the one on offer, as a new question whose choices read the same is.
    void pushEvent(std::string evt);
    /// Offers the choices again, for a page that has just loaded: the round stays when `evt` is what is on offer, so
    /// that a tap made on it still counts. Other choices are a new round.
    void PushAgain(std::string evt);

    /// This device's IPv4 addresses, loopback last.
    const std::vector<std::string>& GetIPs();
    /// The QR code of this server's address at `ip`.
    engine::PicturePtr GetQRCode(const std::string& ip) const;

    /// How many taps' fates are kept for each device, for its pages to ask after, and for how many devices.
    static constexpr size_t kFatesKept = 16, kDevicesKept = 16;
    /// How many taken taps are kept apart from those, over every device: a game takes at most one a round, and a page
    /// sends its tap again until it hears of it, so no flood of other devices' taps may make the TV forget one.
    static constexpr size_t kTakenKept = 64;
    /// How many plain pushes wait while the scene is held, to be raised when it goes on.
    static constexpr size_t kPushesHeld = 8;

    /// The port that is really open; 0 while none is.
    int OpenPort() const { return _http_listener ? _http_listener->Port() : 0; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    bool HasTheRequests() const;
    void Handle(engine::HttpExchange& exchange);
    /// False when the file cannot be read: 404 when there is none, 500 when it is there.
    bool SendFile(engine::HttpExchange& exchange, const std::string& path) const;
    void TakePush(engine::HttpExchange& exchange);
    /// Raises the plain pushes that came while the scene was held.
    void PassOnHeld();
    /// What raising a tap's ops came to.
    enum class Raised { Taken, NotTaken, Failed, Gone };
    /// Taken when the game's count of taken taps grew with it, or where the game does not say; Gone when a listener
    /// ended the scene, and the rest of the ops were not raised.
    Raised RaiseTap(const std::vector<std::string>& ops);
    /// A push that names neither its round nor an id; one that the game takes is kept among the taken taps.
    Raised RaisePlain(const std::string& device, const std::vector<std::string>& ops);
    /// A tap that names its round or its id: taken at most once, and only in its round.
    void TakeTap(engine::HttpExchange& exchange);
    void Queue(std::string evt);

    /// A tap's fate, and what makes a copy of it the same tap.
    struct KeptFate {
        TapFate fate;
        /// Of the op and the round as they were sent: a copy has the same id, op and round.
        size_t sent = 0;
        /// When it came, counted over every device.
        uint64_t order = 0;
    };
    /// The last fates of one device's taps, oldest first.
    struct DeviceFates {
        std::string device;
        std::deque<KeptFate> fates;
        /// When the device last tapped.
        uint64_t heard = 0;
    };
    /// A tap that the game took.
    struct TakenTap {
        std::string device;
        KeptFate kept;
    };
    /// The device's own, made room for when it is new.
    DeviceFates& FatesOf(const std::string& device);
    /// Keeps a taken tap apart; beyond kTakenKept, the device that has the most kept gives up its oldest.
    void KeepTaken(const std::string& device, const KeptFate& kept);
    /// What "/state" tells that device.
    std::vector<TapFate> TapsFor(const std::string& device) const;

    std::shared_ptr<engine::HttpListener> _http_listener;
    std::vector<std::string> _ips, _push_data;
    /// The last text pushed, and its round.
    std::string offered_;
    int round_ = 0;
    std::vector<DeviceFates> fates_;
    /// Oldest first.
    std::deque<TakenTap> taken_;
    uint64_t taps_heard_ = 0;
    /// A plain push that came while the scene was held, to be raised when it goes on, unless the choices have changed
    /// meanwhile.
    struct HeldPush {
        std::string device;
        std::vector<std::string> ops;
    };
    std::vector<HeldPush> held_;
};

}  // namespace input
