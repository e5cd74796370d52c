// What a game offers the parent's phone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {

/// A tap on one of the offered choices.
struct PhoneChoice {
    /// Its place on the page, from 0.
    int index;
    std::string op;

    int Number() const { return std::stoi(op); }
};

struct PhonePage {
    /// The page's file, and the text that is pushed to it.
    std::string file, content;
    std::vector<std::string> ops;

    /// The number pad, pushed as [1,2] or as ["1","2"].
    static PhonePage Numbers(const std::vector<int>& numbers);
    static PhonePage NumberTexts(const std::vector<int>& numbers);
    /// Button pages. `style` is "b4x6", "b4x2", "b9x2", "b9x4" or ""; without `ops` each button sends its index.
    /// A picture's address is a key of the scene's `www`.
    static PhonePage Captions(const std::string& style, const std::vector<std::string>& captions,
                              std::vector<std::string> ops = {}, const std::string& type = "");
    static PhonePage Pictures(const std::string& style, const std::vector<std::string>& urls,
                              std::vector<std::string> ops = {});
    /// Pictures of one folder, each of which sends its file's name without the extension.
    static PhonePage PictureFiles(const std::string& style, const std::string& folder,
                                  const std::vector<std::string>& files);

    /// Nothing for an op that the page does not offer.
    std::optional<PhoneChoice> Match(const std::string& op) const;
};

}  // namespace kit
