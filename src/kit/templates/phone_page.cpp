/*
 * Builds the pages a game offers the parent's phone and turns a tap back into a choice. Each
 * builder pairs the JSON pushed to the page with `ops`, the strings its buttons send, in the same
 * order. Match relies on that order: the place of an op in the list is the index the game
 * receives.
 */
#include "kit/templates/phone_page.h"

#include <algorithm>

#include "input/phone/embedded_web_server.h"

namespace kit {
namespace {

std::vector<std::string> AsTexts(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (int number : numbers) texts.push_back(std::to_string(number));
    return texts;
}

// `face` is a pointer to member that picks which field of the button is filled, the name for
// captions or the url for pictures, so both kinds share this loop.
PhonePage ButtonPage(const std::string& style, const std::string& type, std::string input::ButtonInfo::* face,
                     const std::vector<std::string>& faces, std::vector<std::string> ops) {
    input::ButtonsConfig config{style};
    for (size_t i = 0; i < faces.size(); ++i) {
        // Fills in the ops that the caller left out. With no ops and three faces the buttons send
        // "0", "1" and "2"; with only {"a"} they send "a", "1" and "2".
        if (i == ops.size()) ops.push_back(std::to_string(i));
        config.buttons.push_back({.type = type, .op = ops[i]});
        config.buttons.back().*face = faces[i];
    }
    return {"buttons.html", json::JsonMapper::ToJson(config), std::move(ops)};
}

}  // namespace

PhonePage PhonePage::Numbers(const std::vector<int>& numbers) {
    return {"simple.html", json::JsonMapper::ToJson(numbers), AsTexts(numbers)};
}

PhonePage PhonePage::NumberTexts(const std::vector<int>& numbers) {
    return {"simple.html", json::JsonMapper::ToJson(AsTexts(numbers)), AsTexts(numbers)};
}

PhonePage PhonePage::Captions(const std::string& style, const std::vector<std::string>& captions,
                              std::vector<std::string> ops, const std::string& type) {
    return ButtonPage(style, type, &input::ButtonInfo::name, captions, std::move(ops));
}

PhonePage PhonePage::Pictures(const std::string& style, const std::vector<std::string>& urls,
                              std::vector<std::string> ops) {
    return ButtonPage(style, "image", &input::ButtonInfo::url, urls, std::move(ops));
}

PhonePage PhonePage::PictureFiles(const std::string& style, const std::string& folder,
                                  const std::vector<std::string>& files) {
    std::vector<std::string> urls, ops;
    for (const std::string& file : files) {
        urls.push_back(folder + "/" + file);
        // Cuts at the first dot: "cat.png" sends "cat", and "a.b.png" sends just "a". A name
        // without a dot is sent whole. Names in one page must differ before that dot to be told
        // apart.
        ops.push_back(file.substr(0, file.find('.')));
    }
    return Pictures(style, urls, std::move(ops));
}

// With ops "3", "7" and "5", a tap on "7" gives index 1 and Number() 7. Of equal ops the first one
// wins.
std::optional<PhoneChoice> PhonePage::Match(const std::string& op) const {
    const auto found = std::ranges::find(ops, op);
    if (found == ops.end()) return std::nullopt;
    return PhoneChoice{static_cast<int>(found - ops.begin()), op};
}

}  // namespace kit
