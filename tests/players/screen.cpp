/*
 * Reads the screen as a child would see it: texts, pictures, amounts and sums. Everything rests on
 * Visible, which keeps hidden parts out of the answers. The text functions feed NumbersIn, and the
 * picture functions build on PicturesOn.
 */
#include "tests/players/screen.h"

#include <cmath>

#include "engine/engine.h"

namespace players {

using namespace engine;

bool Visible(Ref<Node> node) {
    // A node shrunk to almost nothing counts as hidden: a scale of 0.03 both ways gives 0.0009.
    // Mirrored nodes have a negative determinant, hence the absolute value.
    if (!node->Showing() || std::abs(PlacementOf(*node).to_screen.Determinant()) < 1e-3f) return false;
    // One fully transparent ancestor is enough to hide the node.
    for (; node; node = node->Parent()) {
        if (node->alpha <= 0) return false;
    }
    return true;
}

std::string TextOn(Ref<Node> node) {
    std::string text;
    for (const auto& part : node->Subtree()) {
        // The labels are joined without a gap, so 1 and 2 on separate labels read as 12.
        if (const auto label = part->Find<Text>(); label && label->Live() && Visible(part)) text += label->text;
    }
    return text;
}

int NumberOn(Ref<Node> node) {
    const std::vector<int> numbers = NumbersIn(TextOn(node));
    if (numbers.empty()) throw Error("{} shows no number", node->Path());
    return numbers.front();
}

std::vector<std::string> PicturesOn(Ref<Node> node) {
    std::vector<std::string> names;
    for (const auto& part : node->Subtree()) {
        const auto image = part->Find<Image>();
        // Pictures with a border are left out of the names, and so out of the counts.
        if (!image || !image->Live() || !image->picture || image->picture->Border() > 0 || !Visible(part)) continue;
        names.push_back(image->picture->Name());
    }
    return names;
}

std::string PictureOn(Ref<Node> node) {
    const auto names = PicturesOn(node);
    if (names.empty()) throw Error("{} shows no picture", node->Path());
    return names.back();
}

int CountOn(Ref<Node> node) {
    int count = 0;
    for (const std::string& name : PicturesOn(node)) {
        const size_t key = name.find("count: ");
        // A picture counts as one unless its name tells an amount, which must follow the key:
        // "pear" and "plums2 count: 3" make 4.
        count += key == name.npos ? 1 : NumbersIn(name.substr(key)).front();
    }
    return count;
}

std::vector<int> NumbersIn(const std::string& text) {
    constexpr char kDigits[] = "0123456789";
    std::vector<int> numbers;
    // Signs are not read, so -5 gives 5. After the last digit the position is npos, and the next
    // search ends the loop.
    for (size_t at = 0; (at = text.find_first_of(kDigits, at)) != text.npos; at = text.find_first_not_of(kDigits, at)) {
        numbers.push_back(std::stoi(text.substr(at)));
    }
    return numbers;
}

int ValueOf(const std::string& sum) {
    const std::string terms = sum.substr(0, sum.find('='));
    int value = 0;
    size_t at = 0;
    for (int number : NumbersIn(terms)) {
        const size_t digits = terms.find_first_of("0123456789", at);
        // What stands between two numbers decides the sign of the second: 7-2+3=? adds 7, takes
        // away 2 and adds 3, which makes 8. Both the hyphen and the true minus sign count.
        const std::string sign = terms.substr(at, digits - at);
        value += sign.find('-') != sign.npos || sign.find("−") != sign.npos ? -number : number;
        at = terms.find_first_not_of("0123456789", digits);
    }
    // Any number moves the position past 0, so 0 means that there was none before the equals sign.
    if (at == 0) throw Error("'{}' is no sum", sum);
    return value;
}

}  // namespace players
