/*
 * Plays the phone by sending HTTP requests to the app's own phone server while the app keeps
 * running. Ops polls for pushed pages and keeps the buttons of the newest, and Tap sends one of
 * them back. A poll that brings nothing new leaves the former buttons standing until Load clears
 * them.
 */
#include "tests/players/phone.h"

#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "engine/net/url.h"

namespace players {

using namespace engine;
using nlohmann::json;

Phone::Reply Phone::Request(const std::string& target, const std::string& body) {
    const auto address = app_.Phone();
    if (!address) throw Error("the phone server does not listen");
    HttpRequest request({.url = *address + target, .method = body.empty() ? "GET" : "POST", .body = body});
    app_.StepUntil([&] { return request.Done(); }, 20);
    return {request.Status(), request.TakeBody()};
}

void Phone::Load() {
    ops_.clear();
    pictures_.clear();
    if (const int status = Request("").status; status != 200) throw Error("the phone page answers {}", status);
}

const std::vector<std::string>& Phone::Ops() {
    // Parsed without exceptions: a body that is not JSON is no array, and the last known ops are
    // returned.
    const json pushed = json::parse(Request("pull").body, nullptr, false);
    if (!pushed.is_array() || pushed.empty()) return ops_;
    // Only the newest push counts. It is a string that holds JSON itself, hence the second parse,
    // which does throw.
    const json page = json::parse(pushed.back().get<std::string>());
    // The writing page tells its phone the digit: that is no set of choices.
    if (page.is_object() && !page.contains("buttons")) return ops_;
    ops_.clear();
    pictures_.clear();
    if (page.is_array()) {
        for (const json& number : page) ops_.push_back(number.is_string() ? number.get<std::string>() : number.dump());
    } else if (page.is_object()) {
        for (const json& button : page.at("buttons")) {
            ops_.push_back(button.at("op"));
            if (button.at("type") == "image") pictures_.push_back(button.at("url"));
        }
    }
    return ops_;
}

// Encoded twice, so one decoding still leaves an encoded op: 1+2 becomes 1%2B2 and then 1%252B2.
void Phone::Tap(const std::string& op) { Request("push?op=" + UrlEncode(UrlEncode(op))); }

}  // namespace players
