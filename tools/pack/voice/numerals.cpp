/*
 * Rewrites digits and signs as Chinese characters in one pass from left to right. Speller keeps
 * its place in at_ and collects the result in spelt_; numbers go to SpellNumber, everything else
 * to SpellOther, and both look at the neighbours to choose a reading. Say marks a 一 that must keep
 * its first tone with the reading yi1, while an unmarked one may still change later.
 */
#include "pack/voice/numerals.h"

#include <algorithm>
#include <utility>

namespace pack::voice {
namespace {

constexpr std::u32string_view kDigits = U"零一二三四五六七八九";
// Ends with 百千万, so that 2千 is read 两千.
constexpr std::u32string_view kMeasureWords =
    U"个只条头匹辆架艘列节台张本支枝根块颗粒朵棵片串把份盘碗杯瓶盒箱袋包筐篮桶堆捆束双对副件顶位名人口群队组排行层格步"
    U"次下遍圈轮道题关种类样面边段截扇座间栋盏枚元角毛分点时秒天周年岁米厘斤克倍页笔站场首声句幅套勺百千万";
/// These start like a measure word, but the number before them is only a number.
constexpr std::u32string_view kNotMeasures[] = {U"分成", U"分给", U"分别", U"分开", U"分为", U"分解", U"组成",
                                                U"组合", U"排在", U"年级", U"下面", U"对吗", U"对不", U"对了",
                                                U"对应", U"只能", U"只比", U"站在", U"时候"};
/// Measure words of two characters.
constexpr std::u32string_view kLongMeasures[] = {U"小时", U"公斤", U"公里", U"大格", U"小格", U"小块", U"部分"};

constexpr std::pair<std::u32string_view, std::u32string_view> kSigns[] = {
    {U"+＋", U"加"},   {U"-−－", U"减"}, {U"=＝", U"等于"}, {U">＞", U"大于"},
    {U"<＜", U"小于"}, {U"×", U"乘"},    {U"÷", U"除以"}};

std::u32string_view SignWord(char32_t code) {
    for (const auto& [signs, word] : kSigns) {
        if (IsAmong(code, signs)) return word;
    }
    return {};
}

// Holds for 0 to 9999. A run of zeros gives one 零, and only if a digit follows: 1001 is 一千零一, 110
// is 一百一十.
std::u32string Cardinal(int number) {
    if (number == 0) return U"零";
    constexpr std::pair<int, std::u32string_view> kPlaces[] = {{1000, U"千"}, {100, U"百"}, {10, U"十"}, {1, U""}};
    std::u32string words;
    bool gap = false;
    for (const auto& [place, name] : kPlaces) {
        const int digit = number / place % 10;
        if (digit == 0) {
            gap = !words.empty();
            continue;
        }
        if (std::exchange(gap, false)) words += U'零';
        // 12 is 十二, but 112 is 一百一十二.
        const bool teen = place == 10 && digit == 1 && words.empty();
        // 两 stands only for a leading 2 of hundreds or thousands: 2200 is 两千二百.
        if (!teen) words += digit == 2 && place >= 100 && words.empty() ? U'两' : kDigits[digit];
        words += name;
    }
    return words;
}

class Speller {
public:
    explicit Speller(const Text& text) : text_(text) {}

    Text Spell() {
        while (at_ < text_.size()) {
            if (IsDigit(Peek())) {
                SpellNumber();
            } else {
                SpellOther();
                ++at_;
            }
        }
        return spelt_;
    }

private:
    char32_t Peek(size_t ahead = 0) const { return CodeAt(text_, at_ + ahead); }

    /// The index of the nearest character that is not a space, from `index` on in the given direction.
    size_t SkipSpaces(size_t index, int step) const {
        while (CodeAt(text_, index) == ' ') index += step;
        return index;
    }
    // At the start of the text the index wraps round to a huge value, so CodeAt must accept any
    // index.
    char32_t Before() const { return CodeAt(text_, SkipSpaces(at_ - 1, -1)); }
    char32_t After() const { return CodeAt(text_, SkipSpaces(at_ + 1, 1)); }

    void SpellOther() {
        const bool in_sum = !SignWord(Before()).empty() || !SignWord(After()).empty();
        if (!SignWord(Peek()).empty()) return Say(SignWord(Peek()));
        // A question mark stands for the unknown only beside a sign, as in 3+?=5. After a digit or
        // a Chinese character it still asks, as in 3+2=5?
        if (Peek() == U'□' || (IsAmong(Peek(), U"?？") && in_sum && !IsDigit(Before()) && !IsHan(Before()))) {
            return Say(U"几");
        }
        // A space is a pause only where it keeps like from like: "1 2 3", but not "3 + 2" or "有 3 个".
        if (Peek() == ' ' && (in_sum || IsDigit(Before()) != IsDigit(After()))) return;
        spelt_.push_back(text_[at_]);
    }

    void SpellNumber() {
        // Looked up before TakeDigits moves at_. It keeps 第2个 as 第二个, not 第两个.
        const bool ordinal = Before() == U'第';
        const std::string digits = TakeDigits();
        // Keeps the number below 10000, as Cardinal needs.
        if (digits.size() > 4) return SayEach(digits);
        const int number = std::stoi(digits);
        if (IsAmong(Peek(), U":：") && IsDigit(Peek(1)) && IsDigit(Peek(2))) return SpellTime(number);
        if (Peek() == '.' && IsDigit(Peek(1))) {
            ++at_;
            Say(Cardinal(number) + U"点");
            return SayEach(TakeDigits());
        }
        // Comes after the time and the decimal, so 08:05 is 八点零五分 and 0.5 is 零点五, while 007 is
        // read digit by digit.
        if (digits[0] == '0') return SayEach(digits);
        if (!ordinal && MeasureFollows()) return SayAmount(number);
        Say(Cardinal(number));
    }

    void SpellTime(int hour) {
        ++at_;
        const int minute = std::stoi(TakeDigits().substr(0, 2));
        SayAmount(hour);
        Say(U"点");
        // A 分 already in the text is not said twice.
        if (minute > 0) Say((minute < 10 ? U"零" : U"") + Cardinal(minute) + (Peek() == U'分' ? U"" : U"分"));
    }

    std::string TakeDigits() {
        std::string digits;
        for (; IsDigit(Peek()); ++at_) digits += static_cast<char>(Peek());
        return digits;
    }

    bool MeasureFollows() const {
        const size_t next = SkipSpaces(at_, 1);
        const std::u32string pair = {CodeAt(text_, next), CodeAt(text_, next + 1)};
        const auto among = [&](const auto& words) { return std::ranges::find(words, pair) != std::end(words); };
        // In 2排3座 both numbers are only labels: 二排三座. The second is known by the 排 just spelt.
        const bool seat = pair[0] == U'排' && IsDigit(pair[1]) && IsAmong(CodeAt(text_, next + 2), U"座号列");
        const bool seat_number = pair[0] == U'座' && CodeAt(spelt_, spelt_.size() - 1) == U'排';
        if (seat || seat_number || among(kNotMeasures)) return false;
        return IsAmong(pair[0], kMeasureWords) || among(kLongMeasures);
    }

    void SayAmount(int number) {
        // Without a reading, so that the tone can still change: before a fourth tone, as in 1个, it
        // becomes yi2.
        if (number == 1) return spelt_.push_back({U'一'});
        Say(number == 2 ? U"两" : Cardinal(number));
    }

    void SayEach(const std::string& digits) {
        for (char digit : digits) Say(kDigits.substr(digit - '0', 1));
    }

    void Say(std::u32string_view words) {
        for (size_t i = 0; i < words.size(); ++i) {
            // A 一 before 百 or 千 may change its tone, so it gets no reading: in 一百一十 only the
            // second is fixed.
            const bool counts = i + 1 < words.size() && IsAmong(words[i + 1], U"百千");
            spelt_.push_back({words[i], words[i] == U'一' && !counts ? "yi1" : ""});
        }
    }

    const Text& text_;
    size_t at_ = 0;
    Text spelt_;
};

}  // namespace

Text SpellOut(const Text& text) { return Speller(text).Spell(); }

bool IsPartOfSum(const Text& text, size_t index) {
    // A colon or point counts only with a digit right on both sides, as in 3:30 or 3.5; a sign
    // counts anywhere.
    const bool between_digits = IsDigit(CodeAt(text, index - 1)) && IsDigit(CodeAt(text, index + 1));
    return !SignWord(text[index].code).empty() || (between_digits && IsAmong(text[index].code, U":：."));
}

}  // namespace pack::voice
