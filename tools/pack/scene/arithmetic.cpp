/*
 * Calculates a formula by recursive descent: Sum adds up Products, Product joins Factors, and
 * Factor reads a number, a negation or a Sum in parentheses. They share rest_ and take from its
 * front what they have understood. So 2 + 3 * 4 is 14, and 7 - 2 - 1 runs from the left and is 4.
 */
#include "pack/scene/arithmetic.h"

#include <charconv>
#include <cmath>

namespace pack {
namespace {

class Calculator {
public:
    Calculator(std::string_view formula, const Source& where) : formula_(formula), rest_(formula), where_(where) {}

    double Whole() {
        const double value = Sum();
        // Leftover text, as in 2 3, is a mistake, and so is 1 / 0, which yields infinity instead
        // of an error.
        if (!rest_.empty() || !std::isfinite(value)) Fail();
        return value;
    }

private:
    double Sum() {
        double value = Product();
        while (const char sign = Take("+-")) value += sign == '+' ? Product() : -Product();
        return value;
    }

    double Product() {
        double value = Factor();
        while (const char sign = Take("*/%")) {
            const double other = Factor();
            value = sign == '*' ? value * other : sign == '/' ? value / other : std::fmod(value, other);
        }
        return value;
    }

    double Factor() {
        if (Take("-")) return -Factor();
        double value = 0;
        if (Take("(")) {
            value = Sum();
            if (!Take(")")) Fail();
            return value;
        }
        // from_chars accepts no leading blanks, but the calls of Take above have already skipped
        // them.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc()) Fail();
        rest_.remove_prefix(end - rest_.data());
        return value;
    }

    /// The next character if it is one of `signs`, or 0.
    char Take(std::string_view signs) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (rest_.empty() || signs.find(rest_.front()) == signs.npos) return 0;
        const char sign = rest_.front();
        rest_.remove_prefix(1);
        return sign;
    }

    [[noreturn]] void Fail() const { where_.Fail("cannot calculate '{}'", formula_); }

    std::string_view formula_, rest_;
    const Source& where_;
};

}  // namespace

std::string Calculate(std::string_view formula, const Source& where) {
    // Adding zero turns -0 into 0.
    return fmt::format("{:.10g}", Calculator(formula, where).Whole() + 0.0);
}

}  // namespace pack
