/*
 * Turns each written quiz entry into a question with one right and one wrong picture at matching
 * scale. LongForm first rewrites the two arithmetic shorthands into say, text, right and wrong;
 * Complete then fills in missing text, refuses identical pictures and sets their sizes.
 * ReadQuestion and WriteQuizSheet both start from Complete, so the sheet shows the sizes that a
 * question really gets. Until the final Compose everything stays a Source expression, which lets
 * each check report its mistake through the entry it concerns.
 */
#include "pack/course/quiz.h"

#include <algorithm>

#include "engine/base/files.h"
#include "pack/scene/arithmetic.h"
#include "pack/voice/voice.h"

namespace pack {
namespace {

/// The room on an option's card, and how far a small picture may grow to fill it.
constexpr float kOptionWidth = 640, kOptionHeight = 460, kMostGrowth = 2.4f;
// Solve tries every number up to this one, so an equation whose answer is negative or larger is
// refused.
constexpr int kLargestAnswer = 100;

// Looks at the characters only. An '=' or '?' makes it false, which is how FromSum tells 3+2 from
// "3+?=5".
bool IsSum(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789+- ") == text.npos; }

// The check comes first so that other text gets this message and never reaches Calculate, whose
// result is text and is read back as an int.
int ValueOf(const std::string& sum, const Source& where) {
    if (!IsSum(sum)) where.Fail("expected a sum such as 3+2 or 9-4+1, found {}", where.Flow());
    return std::stoi(Calculate(sum, where));
}

/// The number that "?" stands for in "3+?=5".
int Solve(const std::string& equation, const Source& where) {
    // Exactly one of each, because the loop below fills only the first '?' and splits at the first
    // '='. "3+2=5" stops here for want of a '?'.
    if (std::ranges::count(equation, '?') != 1 || std::ranges::count(equation, '=') != 1)
        where.Fail("expected a sum such as 3+2 or \"3+?=5\", found {}", where.Flow());
    // Trying numbers needs no algebra and lets '?' stand on either side. For "12-?=5" the first x
    // that fits is 7. If several fit, the smallest is returned.
    for (int x = 0; x <= kLargestAnswer; ++x) {
        const std::string filled = std::string(equation).replace(equation.find('?'), 1, std::to_string(x));
        // Looked up after filling, since a longer number moves it: in "?+1=11" the '=' is at index
        // 3, but at 4 once x is 10.
        const size_t equals = filled.find('=');
        if (ValueOf(filled.substr(0, equals), where) == ValueOf(filled.substr(equals + 1), where)) return x;
    }
    where.Fail("no number from 0 to {} fits {}", kLargestAnswer, equation);
}

// Digits pass through unchanged, so "12-?=5" is spoken as 12减几等于5, with the closing question mark
// added at the end.
std::string InWords(const std::string& equation) {
    std::string words;
    for (const char sign : equation) {
        words += sign == '+'   ? "加"
                 : sign == '-' ? "减"
                 : sign == '=' ? "等于"
                 : sign == '?' ? "几"
                               : std::string{sign};
    }
    return words + "？";
}

// Only operators get spaces, which keeps the digits of 12 together; the hyphen is shown as a real
// minus sign.
std::string Spaced(const std::string& equation) {
    std::string text;
    for (const char sign : equation) {
        const bool is_operator = sign == '+' || sign == '-' || sign == '=';
        text += is_operator ? fmt::format(" {} ", sign == '-' ? "−" : std::string{sign}) : std::string{sign};
    }
    return text;
}

/// `{sum: 3+2, wrong: 4, of: apple}` in the long form.
Source FromSum(const Source& question) {
    question.Allow({"sum", "wrong", "of", "say", "text"});
    const Source sum = question["sum"], wrong = question.Required("wrong"), thing = question["of"];
    // A bare sum becomes an equation, 3+2 turning into "3+2=?", so that both ways of writing go
    // through Solve.
    std::string equation = IsSum(sum.Text()) ? sum.Text() + "=?" : sum.Text();
    // Spaced puts in its own spaces, and any that were written would double them.
    std::erase(equation, ' ');
    const int answer = Solve(equation, sum);
    if (wrong.Int() == answer) wrong.Fail("{} is the right answer to {}", answer, equation);

    // With `of`, the numeral stands in a column after a group of that many things; without it, the
    // numeral is the whole picture.
    const auto picture = [&](int number) {
        const Source numeral = sum.MakeScalar(std::to_string(number));
        if (!thing) return numeral;
        const Source group = sum.MakeMap({{"group", thing}, {"count", numeral}});
        return sum.MakeMap({{"column", sum.MakeList({group, numeral})}});
    };
    // Written words win over the derived ones, each on its own: a question with its own `say`
    // still gets its `text` from the equation.
    return question.MakeMap({{"say", sum.MakeScalar(question["say"].Text(InWords(equation)))},
                             {"text", sum.MakeScalar(question["text"].Text(Spaced(equation)))},
                             {"right", picture(answer)},
                             {"wrong", picture(wrong.Int())}});
}

/// `{makes: 5, right: 3+2, wrong: 3+1, of: apple}` in the long form.
Source FromTarget(const Source& question) {
    question.Allow({"makes", "right", "wrong", "of", "say", "text"});
    const int target = question["makes"].Int();
    // One test serves both options: reaching the target must agree with being the right one. With
    // makes: 5, a right 3+1 fails, and so does a wrong 4+1.
    const auto picture = [&](const Source& sum, bool right) {
        const int value = ValueOf(sum.Text(), sum);
        if ((value == target) != right)
            sum.Fail("{} makes {}, so it is not {}", sum.Text(), value, right ? "right" : "wrong");
        const Source numerals = sum.MakeMap({{"equation", sum}});
        if (!question["of"]) return numerals;
        const Source things = sum.MakeMap({{"sum", sum}, {"of", question["of"]}});
        return sum.MakeMap({{"column", sum.MakeList({things, numerals})}});
    };
    const std::string say = question["say"].Text(fmt::format("哪个算式等于{}？", target));
    // `text` may be absent here; Complete then shows the spoken words instead.
    return question.MakeMap({{"say", question.MakeScalar(say)},
                             {"text", question["text"]},
                             {"right", picture(question.Required("right"), true)},
                             {"wrong", picture(question.Required("wrong"), false)}});
}

// Whichever form was written, what comes back has the long form's keys, so Complete needs to know
// no other.
Source LongForm(const Source& question) {
    if (question["sum"]) return FromSum(question);
    if (question["makes"]) return FromTarget(question);
    question.Allow({"say", "text", "right", "wrong"});
    return question;
}

/// `picture` as an expression of the size it has on screen beside `other`.
Source Scaled(const Source& picture, const Source& other, const Pictures& pictures) {
    const Drawing own = pictures.Compose(picture), beside = pictures.Compose(other);
    // The scale comes from the larger width and the larger height of the two, so it is the same
    // when the arguments are swapped. Squares of 100 and 50 meet the growth limit, 2.4, and become
    // 240 and 120.
    const float scale = std::min({kMostGrowth, kOptionWidth / std::max(own.width, beside.width),
                                  kOptionHeight / std::max(own.height, beside.height)});
    const auto longer_side = static_cast<int>(std::max(own.width, own.height) * scale);
    return picture.MakeMap({{"art", picture}, {"size", picture.MakeScalar(std::to_string(longer_side))}});
}

/// The long form, with its text and with its pictures sized.
Source Complete(const Source& written, const Pictures& pictures) {
    const Source question = LongForm(written);
    const Source say = question.Required("say"), right = question.Required("right"), wrong = question.Required("wrong");
    // Compares the drawings and not their names, so two names for the same art are caught too.
    if (pictures.Compose(right).svg == pictures.Compose(wrong).svg) wrong.Fail("the two pictures are the same");
    // Each picture is measured against the other as written, not as already scaled; otherwise the
    // second would get a different scale.
    return question.MakeMap({{"say", say},
                             {"text", question["text"] ? question["text"] : say.MakeScalar(WordsOf(say))},
                             {"right", Scaled(right, wrong, pictures)},
                             {"wrong", Scaled(wrong, right, pictures)}});
}

}  // namespace

Question ReadQuestion(const Source& written, const Pictures& pictures) {
    const Source question = Complete(written, pictures);
    return {question["say"], question["text"], pictures.Compose(question["right"]),
            pictures.Compose(question["wrong"])};
}

void WriteQuizSheet(const Source& quiz, const Pictures& pictures, const std::string& png) {
    // The frame is 80 pixels wider and taller than the room for a picture, so that the largest
    // option stays clear of the stroke.
    const Source card = Source::Parse("{card: cream, size: [720, 540], width: 10}");
    std::vector<Source> cells;
    for (const Source& written : quiz.Items()) {
        const Source question = Complete(written, pictures);
        const auto option = [&](const char* side, const char* color) {
            const Source frame = card.With("stroke", quiz.MakeScalar(color));
            return quiz.MakeMap({{"layers", quiz.MakeList({frame, question[side]})}});
        };
        const Source words = Source::Parse("{font: 60, size: [1400, 100]}").With("text", question["say"]);
        // The right option comes first and has the leaf frame, the wrong one has coral, so a
        // mix-up in the content shows at a glance.
        const Source pair = quiz.MakeMap({{"row", quiz.MakeList({option("right", "leaf"), option("wrong", "coral")})}});
        cells.push_back(quiz.MakeMap({{"column", quiz.MakeList({words, pair})}}));
    }
    const Source grid = Source::Parse("{columns: 2, gap: 70, size: 1600}").With("grid", quiz.MakeList(cells));
    const Source sheet = Source::Parse("{card: pale_sky, radius: 0, shadow: 0}").With("holds", grid);
    engine::WriteFile(png, RenderPng(pictures.Compose(sheet)));
}

}  // namespace pack
