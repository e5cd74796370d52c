/*
 * Turns one line of text into an action on the Driver and a one-line JSON reply. Execute wraps the
 * line in Words, and Answer takes the command from it and then the arguments that the command
 * needs. Queries such as tree and stats return their own data, while actions fall through to
 * StateOf, which reports the app as the action left it. Whatever goes wrong on the way is thrown
 * and becomes an error reply.
 */
#include "drive/commands.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene/world.h"

namespace drive {

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kLongestStep = 24 * 3600;

// Keeps three decimals: 1.23456 becomes 1.235.
double Rounded(double value) { return std::round(value * 1000) / 1000; }

// The keys are there in every state: without a focus or a phone, the value is null.
Json StateOf(Driver& driver) {
    const Ref<Node> focus = driver.Focus();
    const auto phone = driver.Phone();
    return {{"time", Rounded(Time::Now())},  {"scene", driver.Scene()},
            {"location", driver.Location()}, {"loading", driver.Loading()},
            {"dialog", driver.Dialog()},     {"paused", driver.Paused()},
            {"stars", driver.Stars()},       {"focus", focus ? Json(focus->Path()) : Json()},
            {"texts", driver.Texts()},       {"said", driver.TakeSaid()},
            {"faults", TakeFaults()},        {"phone", phone ? Json(*phone) : Json()},
            {"quit", QuitRequested()}};
}

// The rect is the lower bounds of x and y, then width and height. Text and picture are left out
// when the node has none, and a sprite's picture replaces an image's.
Json Describe(const Node& node) {
    const Rect area = ScreenRect(node);
    Json entry = {{"path", node.Path()},
                  {"active", node.Showing()},
                  {"rect", {Rounded(area.min.x), Rounded(area.min.y), Rounded(area.Size().x), Rounded(area.Size().y)}},
                  {"components", Json::array()}};
    for (const auto& owned : node.OwnedComponents()) {
        const Component& component = *owned;
        entry["components"].push_back(NameOf(typeid(component)));
    }
    if (const auto label = node.Find<Text>()) entry["text"] = label->text;
    if (const auto image = node.Find<Image>(); image && image->picture) entry["picture"] = image->picture->Name();
    if (const auto sprite = node.Find<Sprite>(); sprite && sprite->picture) entry["picture"] = sprite->picture->Name();
    return entry;
}

Json Tree() {
    Json nodes = Json::array();
    // The walk starts at the root's children, so the root itself gets no entry.
    for (const auto& top : World::Get().Root().Children()) {
        for (const auto& node : top->Subtree()) nodes.push_back(Describe(*node));
    }
    return {{"nodes", nodes}};
}

/// The words of a command, read one after another.
class Words {
public:
    explicit Words(const std::string& line) : in_(line) {}

    template <class T = std::string>
    T Next(std::string_view meaning) {
        T value{};
        // A missing word and one that does not parse fail alike: "step abc" gives "expected a
        // number of seconds".
        if (!(in_ >> value)) throw Error("expected {}", meaning);
        return value;
    }
    std::string Rest(std::string_view meaning) {
        std::string rest;
        // Skips the blanks before the rest but keeps those inside it, so "shot my card.png" writes
        // to "my card.png". Nothing but blanks counts as missing.
        if (!std::getline(in_ >> std::ws, rest)) throw Error("expected {}", meaning);
        return rest;
    }

private:
    std::istringstream in_;
};

Json Answer(Driver& driver, Words words) {
    const std::string command = words.Next("a command");
    if (command == "tree") return Tree();
    if (command == "course") return {{"units", driver.Course()}};
    if (command == "stats") {
        const Stats stats = driver.Count();
        return {{"nodes", stats.nodes}, {"tasks", stats.tasks}, {"tweens", stats.tweens}, {"textures", stats.textures}};
    }

    if (command == "step") {
        const auto seconds = words.Next<double>("a number of seconds");
        // Both ends are allowed: 0 and 86400 pass.
        if (seconds < 0 || seconds > kLongestStep) throw Error("a step lasts from 0 to {} seconds", kLongestStep);
        driver.Step(seconds);
    } else if (command == "key") {
        driver.Key(words.Next("a key"));
    } else if (command == "mouse") {
        // Braces evaluate from left to right, so x is read before y; the arguments of a call would
        // have no such order.
        const Vec2 position{words.Next<float>("x"), words.Next<float>("y")};
        driver.Mouse(position, words.Next("move, down or up"));
    } else if (command == "open") {
        // Read in a statement of its own, because two reads within one call could happen in either
        // order and swap unit and part.
        const int unit = words.Next<int>("a unit");
        driver.Open(unit, words.Next<int>("a part"));
    } else if (command == "scene") {
        driver.LoadScene(words.Next("a scene's name"));
    } else if (command == "shot") {
        WriteFile(words.Rest("a file name"), driver.Shot().EncodePng());
    } else {
        throw Error("unknown command '{}': use step, key, mouse, open, scene, course, tree, shot or stats", command);
    }
    return StateOf(driver);
}

}  // namespace

std::string Execute(Driver& driver, const std::string& line) {
    Json answer;
    try {
        answer = Answer(driver, Words(line));
    } catch (const std::exception& e) {
        // The error stands alone, without the state, even if the driver had already acted.
        answer = {{"error", e.what()}};
    }
    // An indent of -1 keeps the reply on one line, with line breaks inside texts escaped. Invalid
    // UTF-8 is replaced because dump would otherwise throw, and here that is outside the try.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace drive
