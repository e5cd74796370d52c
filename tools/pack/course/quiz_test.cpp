/*
 * Checks ReadQuestion from YAML text to finished question: the derived words and pictures, the
 * common scale, and the complaints about bad questions. The fixture reads its pictures from the
 * current folder, so the tests have to run in the project's folder.
 */
#include "pack/course/quiz.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace pack {
namespace {

using testing::HasSubstr;

class QuizSource : public testing::Test {
protected:
    Question Read(const std::string& yaml) const { return ReadQuestion(Source::Parse(yaml), pictures_); }

private:
    const Pictures pictures_{"."};
};

TEST_F(QuizSource, ArithmeticGivesTheWordsAndThePictures) {
    struct Case {
        std::string yaml, say, text, right, wrong;
    };
    // The cases cover a bare sum, an unknown in the middle, a written `say` beside a derived
    // `text`, and a target whose `text` falls back to `say`.
    for (const Case& c :
         {Case{"{sum: 3+2, wrong: 4}", "3加2等于几？", "3 + 2 = ?", "5", "4"},
          Case{"{sum: '12-?=5', wrong: 8}", "12减几等于5？", "12 − ? = 5", "7", "8"},
          Case{"{sum: 9-4+1, wrong: 4, say: 还有几个？}", "还有几个？", "9 − 4 + 1 = ?", "6", "4"},
          Case{"{makes: 5, right: 4+1, wrong: 3+1}", "哪个算式等于5？", "哪个算式等于5？", "4+1", "3+1"}}) {
        const Question question = Read(c.yaml);
        EXPECT_EQ(question.say.Text(), c.say);
        EXPECT_EQ(question.text.Text(), c.text);
        // The drawing's name holds its expression. A numeral is followed by the comma before its
        // size, as in "5,", while an equation closes its own map, as in "4+1}".
        EXPECT_THAT(question.right.name, HasSubstr(c.right + (c.right.size() > 1 ? "}" : ",")));
        EXPECT_THAT(question.wrong.name, HasSubstr(c.wrong + (c.wrong.size() > 1 ? "}" : ",")));
    }
}

TEST_F(QuizSource, BothPicturesAreScaledAlike) {
    // The larger apple decides: 460 / 920 is 0.5, which takes 920 to 460 and 460 to 230.
    const Question question = Read("{say: 哪个大？, right: {art: apple, size: 920}, wrong: {art: apple, size: 460}}");
    EXPECT_NEAR(question.right.height, 460, 1);
    EXPECT_NEAR(question.wrong.height, 230, 1);
}

TEST_F(QuizSource, AQuestionWithoutExactlyOneRightAnswerIsRefused) {
    // For 2-3 the answer would be -1, below the first number that Solve tries.
    for (const auto& [yaml, complaint] : {std::pair{"{sum: 3+2, wrong: 5}", "5 is the right answer"},
                                          {"{sum: 2-3, wrong: 1}", "no number from 0"},
                                          {"{sum: 3+2=5, wrong: 1}", "expected a sum"},
                                          {"{makes: 5, right: 3+1, wrong: 2+1}", "3+1 makes 4"},
                                          {"{makes: 5, right: 3+2, wrong: 4+1}", "4+1 makes 5"},
                                          {"{say: 哪个？, right: apple, wrong: red-apple}", "pictures are the same"}}) {
        EXPECT_THAT([&] { Read(yaml); }, testing::ThrowsMessage<engine::Error>(HasSubstr(complaint))) << yaml;
    }
}

}  // namespace
}  // namespace pack
