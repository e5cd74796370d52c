/*
 * Fills variables into a tree of sources and unrolls the loops that bind them. Substitute walks
 * maps and lists down to the scalars, where SubstituteScalar replaces `$name` through TakeVariable
 * and `${...}` through Evaluate. A name that is not known yet stays in the text, so a source can
 * pass through again with more variables, until FinalText refuses one that is left. Repetitions
 * gives the bindings for `repeat`, while ExpandList and ExpandMap unroll `each` through
 * Combinations, which calls Substitute in turn.
 */
#include "pack/scene/variables.h"

#include <algorithm>
#include <charconv>

#include "pack/picture/values.h"
#include "pack/scene/arithmetic.h"

namespace pack {
namespace {

constexpr int kMostCopies = 10'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

std::string_view TakeWord(std::string_view& text) {
    const auto end = std::ranges::find_if_not(text, [](char c) { return IsLetter(c) || IsDigit(c); });
    const std::string_view word(text.begin(), end);
    text.remove_prefix(word.size());
    return word;
}

/// Takes "name" or "name.key.0" off the front of `text`, if that variable is known.
std::optional<Source> TakeVariable(std::string_view& text, const Variables& variables) {
    // Works on a copy, so that `text` is untouched when the name is unknown and the caller can
    // keep it as written.
    std::string_view rest = text;
    const auto found = variables.find(TakeWord(rest));
    if (found == variables.end()) return std::nullopt;
    Source value = found->second;
    // After a scalar a dot is plain text, as in "$game.Pick"; but a size of 80 is [80, 80].
    while (rest.size() > 1 && rest[0] == '.' && (IsDigit(rest[1]) || (IsLetter(rest[1]) && !value.IsScalar()))) {
        if (value.IsScalar() && value.Text().starts_with('$') && IsLetter(value.Text()[1])) {
            // It names another variable, which will take this step when it is known.
            value = value.MakeScalar(value.Text() + std::string(rest.substr(0, 2)));
            // A scalar gets here only for a step that starts with a digit: `size.0`, where `size`
            // holds "$box", becomes "$box.0".
            rest.remove_prefix(2);
            continue;
        }
        rest.remove_prefix(1);
        const std::string step(TakeWord(rest));
        if (value.IsList()) {
            const size_t index = value.MakeScalar(step).Int();
            value = index < value.Items().size() ? value.Items()[index] : value[step];
        } else if (!value.IsScalar()) {
            value = value[step];
        }
    }
    text = rest;
    return value;
}

/// What is between "${" and "}". With a variable that is not known yet, it stays a formula.
Source Evaluate(std::string_view formula, const Source& where, const Variables& variables) {
    std::string_view lone = formula;
    // A formula that is just one variable skips the arithmetic, so a list or a map comes through
    // whole.
    if (const auto value = TakeVariable(lone, variables); value && lone.empty()) return *value;

    std::string filled;
    while (!formula.empty()) {
        if (!IsLetter(formula.front())) {
            filled += formula.front();
            formula.remove_prefix(1);
        } else if (const auto value = TakeVariable(formula, variables)) {
            // The brackets keep a value together: if `a` is 2+3, then `a*2` becomes "(2+3)*2",
            // which is 10 and not 8.
            filled += "(" + value->Flow() + ")";
        } else {
            filled += TakeWord(formula);
        }
    }
    // A value that is itself an unfinished formula brings its own "${" and "}". They go, so that
    // one pair can enclose the whole.
    std::erase_if(filled, [](char c) { return c == '$' || c == '{' || c == '}'; });
    // A letter that is left means an unknown variable. With `a` as 2 and `b` unknown, `a*b`
    // becomes "${(2)*b}"; once `b` is 3, a later pass calculates "((2))*(3)".
    return where.MakeScalar(std::ranges::any_of(filled, IsLetter) ? "${" + filled + "}" : Calculate(filled, where));
}

Source SubstituteScalar(const Source& scalar, const Variables& variables) {
    std::string_view rest = scalar.Text();
    if (rest.find('$') == rest.npos) return scalar;
    std::string text;
    Source origin = scalar;
    for (size_t dollar; (dollar = rest.find('$')) != rest.npos;) {
        text += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
        std::optional<Source> value;
        if (const size_t close = rest.find('}'); rest.starts_with('{') && close != rest.npos) {
            value = Evaluate(rest.substr(1, close - 1), scalar, variables);
            rest.remove_prefix(close + 1);
        } else {
            value = TakeVariable(rest, variables);
        }
        // The `$` is put back and the name after it is still in `rest`, so the reference survives
        // for a later pass.
        if (!value) {
            text += '$';
            continue;
        }
        // What a scene passes to the theme is still the scene's: its drawings lie there, and so do its mistakes.
        if (value->File() != scalar.File()) origin = *value;
        // A null value makes the whole scalar null, even with text around it, and the map or list
        // above then drops it.
        if (!*value || (text.empty() && rest.empty())) return *value;
        // Only `rest` is searched further, so a `$` inside the inserted value waits for a later
        // pass and cannot cause an endless loop.
        text += value->Flow();
    }
    return origin.MakeScalar(text + std::string(rest));
}

/// The numbers of "a..b", which may count down.
std::optional<std::vector<Source>> RangeOf(const Source& value) {
    if (!value.IsScalar()) return std::nullopt;
    const std::string& text = value.Text();
    const char* end = text.data() + text.size();
    int first = 0, last = 0;
    const auto head = std::from_chars(text.data(), end, first);
    if (head.ec != std::errc() || !std::string_view(head.ptr, end).starts_with("..")) return std::nullopt;
    const auto tail = std::from_chars(head.ptr + 2, end, last);
    // Text after the second number makes this an ordinary scalar: "1..5" is a range and "1..5px"
    // is not.
    if (tail.ec != std::errc() || tail.ptr != end) return std::nullopt;
    // Subtracted in 64 bits because the distance between two ints may not fit an int. "0..9999"
    // still passes, with 10000 numbers, and "0..10000" fails.
    if (std::abs(int64_t{last} - first) >= kMostCopies) value.Fail("the range {} is too long", text);

    // Both ends belong to the range: "3..1" gives 3, 2, 1 and "4..4" gives a single 4.
    std::vector<Source> numbers{value.MakeScalar(std::to_string(first))};
    while (first != last) numbers.push_back(value.MakeScalar(std::to_string(first += first < last ? 1 : -1)));
    return numbers;
}

bool IsCount(const Source& repeat) { return repeat.IsScalar() && repeat.Text().find("..") == std::string::npos; }

// Names that this map binds itself are taken out of `inner`, so an outer `$i` does not fill the
// `$i` of an inner `repeat`. The values of `repeat` and `each` are still filled from `outer`,
// since they are worked out before the loop binds anything.
Source SubstituteMap(const Source& map, const Variables& outer) {
    Variables inner = outer;
    if (map["each"].IsMap()) {
        for (const auto& entry : map["each"].Entries()) inner.erase(entry.first);
    }
    if (const Source repeat = Substitute(map["repeat"], outer); repeat && map["as"]) {
        inner.erase(map["as"].Text());
    } else if (repeat) {
        // A plain count binds no `item`, so an outer `item` stays visible inside it.
        std::erase_if(inner, [&](const auto& variable) {
            return variable.first == "i" || variable.first == "n" || (variable.first == "item" && !IsCount(repeat));
        });
    }
    std::vector<Source::Entry> entries;
    for (const auto& [key, value] : map.Entries()) {
        const Source filled = Substitute(value, key == "repeat" || key == "each" ? outer : inner);
        // Keys may hold variables too. A member that was null as written is kept.
        if (filled || !value) entries.emplace_back(SubstituteScalar(value.MakeScalar(key), inner).Text(), filled);
    }
    return map.MakeMap(std::move(entries));
}

/// A map without its `each`, once for every combination. A later variable's values may use the earlier ones.
std::vector<Source> Combinations(const Source& map) {
    // Starts from one empty combination, which each variable multiplies: two values and then three
    // give six. A variable with no values leaves no combinations at all.
    std::vector<Variables> combinations(1);
    for (const auto& [name, values] : map["each"].Entries()) {
        std::vector<Variables> longer;
        for (const Variables& earlier : combinations) {
            for (const Source& value : ExpandList(Substitute(values, earlier)))
                longer.emplace_back(earlier)[name] = value;
        }
        combinations = std::move(longer);
    }
    std::vector<Source> maps;
    // `each` has to go first: while it is there, Substitute takes its names for bound and leaves
    // them unfilled.
    for (const Variables& variables : combinations) maps.push_back(Substitute(map.Without("each"), variables));
    return maps;
}

std::vector<Source> ExpandRanges(const Source& item, const std::function<bool(std::string_view)>& keeps_range) {
    if (keeps_range && keeps_range("")) return {item};
    if (!item.IsMap()) return RangeOf(item).value_or(std::vector{item});
    std::vector<Source> items{item};
    for (const auto& [key, value] : item.Entries()) {
        if (key == "each" || key == "repeat" || (keeps_range && keeps_range(key))) continue;
        // The predicate is for the outermost members only, so ranges deeper down are expanded
        // regardless.
        const std::vector<Source> values = ExpandRanges(value, nullptr);
        std::vector<Source> more;
        for (const Source& earlier : items) {
            // Every map so far is paired with every value, the later key changing fastest: {x:
            // 1..2, y: 1..3} gives six maps, the first three with x = 1. A member without a range
            // has one value and adds no copies.
            for (const Source& one : values) more.push_back(earlier.With(key, one));
        }
        items = std::move(more);
    }
    return items;
}

}  // namespace

Source Substitute(const Source& source, const Variables& variables) {
    if (source.IsScalar()) return SubstituteScalar(source, variables);
    if (source.IsMap()) return SubstituteMap(source, variables);
    if (!source) return source;
    std::vector<Source> items;
    for (const Source& item : source.Items()) {
        if (const Source filled = Substitute(item, variables); filled || !item) items.push_back(filled);
    }
    return source.MakeList(std::move(items));
}

const std::string& FinalText(const Source& scalar) {
    const std::string& text = scalar.Text();
    const size_t dollar = text.find('$');
    // A `$` before a digit, a blank or the end is plain text, so "$5" passes. At the end
    // text[dollar + 1] reads the string's closing zero.
    if (dollar != text.npos && (IsLetter(text[dollar + 1]) || text[dollar + 1] == '{')) {
        scalar.Fail("unknown variable in '{}'", text);
    }
    return text;
}

// With `repeat: 3` the copies get `i` from 0 to 2 and `n` from 1 to 3; with "4..6" they also get
// `item` from 4 to 6. If `as` is given, its name is the only one bound, to the item or else to the
// index.
std::vector<Variables> Repetitions(const Source& node) {
    const Source repeat = node["repeat"];
    const std::vector<Source> items = IsCount(repeat) ? std::vector<Source>() : ExpandList(repeat);
    std::vector<Variables> copies(IsCount(repeat) ? ReadInt(repeat, 0, kMostCopies) : items.size());
    for (size_t i = 0; i < copies.size(); ++i) {
        const Source index = repeat.MakeScalar(std::to_string(i));
        if (node["as"]) {
            copies[i][node["as"].Text()] = items.empty() ? index : items[i];
            continue;
        }
        copies[i] = {{"i", index}, {"n", repeat.MakeScalar(std::to_string(i + 1))}};
        if (!items.empty()) copies[i]["item"] = items[i];
    }
    return copies;
}

std::vector<Source> ExpandList(const Source& list, const std::function<bool(std::string_view)>& keeps_range) {
    std::vector<Source> items;
    if (!list) return items;
    for (const Source& written : ReadOneOrMore(list)) {
        for (Source item : written["each"] ? Combinations(written) : std::vector{written}) {
            // A combination that holds nothing but `value` stands for that value: {each: {x:
            // 1..3}, value: $x} gives 1, 2, 3 and not three maps.
            if (written["each"] && item["value"] && item.Entries().size() == 1) item = item["value"];
            // Ranges come after `each`, so one whose end is a variable of `each` has its number by
            // now.
            std::ranges::copy(ExpandRanges(item, keeps_range), std::back_inserter(items));
        }
    }
    return items;
}

std::vector<Source::Entry> ExpandMap(const Source& map) {
    std::vector<Source::Entry> entries;
    if (!map) return entries;
    for (const Source& part : ReadOneOrMore(map)) {
        for (const Source& one : part["each"] ? Combinations(part) : std::vector{part}) {
            // Nothing is merged: a key that occurs in two parts is listed twice, in the order of
            // the parts.
            std::ranges::copy(one.Entries(), std::back_inserter(entries));
        }
    }
    return entries;
}

}  // namespace pack
