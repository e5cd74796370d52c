// The quiz, its review, the summary page, the extension page and the preview, played by remote in the whole app.
#include <gmock/gmock.h>

#include <algorithm>

#include "drive/driver.h"
#include "engine/base/time.h"
#include "engine/storage/prefs.h"
#include "kit/quiz/answer_record.h"
#include "kit/quiz/unit_content.h"
#include "services/account/key_data.h"
#include "tests/players/phone.h"
#include "tests/players/screen.h"

namespace {

using engine::Prefs;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Counts from zero: this unit's stars are stored under "4", but its answer record is named "M5".
constexpr int kAddition = 4;

// Plays the closing scenes in a full app whose data folder outlives it, so Restart shows what was
// really saved. A fault reported by the engine fails the test at TearDown, even if every
// expectation held.
class ClosingSections : public testing::Test {
protected:
    ClosingSections() { Restart(); }
    void TearDown() override { EXPECT_THAT(engine::TakeFaults(), IsEmpty()); }

    void Restart() {
        app.reset();
        app.emplace(littlesums::Options{.data = data_.Path()});
    }

    // The driver takes a position in the unit's course, so the scene name is looked up there
    // first. The name has to be one of that unit's parts.
    void Open(int unit, const std::string& scene) {
        const std::vector<std::string> parts = app->Course().at(unit);
        app->Open(unit, std::ranges::find(parts, scene) - parts.begin());
    }

    void Await(const std::string& scene) {
        // A failed ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(app->StepUntil([&] { return app->Scene() == scene; }, 180)) << "still in " << app->Scene();
        app->AwaitScene();
    }

    void AwaitTurn() {
        ASSERT_TRUE(app->StepUntil([&] { return !app->Node("Canvas/game/mask")->Showing(); }));
        app->Frames(2);
    }

    std::string PictureOn(int side) const {
        return players::PictureOn(app->Node(fmt::format("Canvas/picture_pair/options/{}/picture", side)));
    }

    /// Confirms twice, as small children do.
    void Answer(bool rightly) {
        AwaitTurn();
        // Gives the side to choose as 0 or 1. A picture ending in T.png is the right one: if it is
        // on side 1, a right answer needs 1 and a wrong one 0; if it is on side 0, the other way
        // round. The focus moves only if it is on the other side.
        if (app->Focus()->Index() != (PictureOn(1).ends_with("T.png") == rightly)) app->Key("right");
        app->Key("ok");
        app->Key("ok");
    }

    /// Answers by a pattern such as "YYNYYYNY", and gives the stars on the balloon.
    int PlayQuiz(std::string_view answers) {
        // An empty pattern presses nothing and just waits for the result.
        for (const char answer : answers) Answer(answer == 'Y');
        EXPECT_TRUE(app->StepUntil([&] { return app->Node("Canvas/result")->Showing(); }, 180));
        return std::ranges::count_if(app->Node("Canvas/balloon/stars")->Children(),
                                     [](const auto& star) { return star->Child("won")->Showing(); });
    }

    std::string StoredStars() {
        std::string stars;
        engine::AppOwner().Run([&]() -> engine::Task<> {
            stars = co_await CacheHelper::LoadData("stars", CacheHelper::Freshness::Fetch);
        });
        app->Frames(1);
        return stars;
    }

private:
    // Declared before app, so it is destroyed after it and the folder exists for as long as the
    // app runs.
    engine::TempFolder data_;

protected:
    std::optional<drive::Driver> app;
};

TEST_F(ClosingSections, TheBestStarsOfEachUnitAreKeptAcrossARestart) {
    struct Run {
        const char* answers;
        int stars;
        const char* stored;
    };
    // Three right answers give one star, four and six give two, and seven give three, so the runs
    // lie on both sides of each threshold. The last run earns fewer stars than the one before, and
    // the stored 3 must survive it.
    for (const Run run : {Run{"YYYNNNNN", 1, R"({"4":1})"}, Run{"NNNNYYYY", 2, R"({"4":2})"},
                          Run{"YYYYYYYN", 3, R"({"4":3})"}, Run{"YYNYYYNY", 2, R"({"4":3})"}}) {
        Open(kAddition, "CommonGame");
        EXPECT_EQ(PlayQuiz(run.answers), run.stars) << run.answers;
        Restart();
        EXPECT_EQ(StoredStars(), run.stored) << run.answers;
    }
    // Unlike the stars, the record is that of the latest run: YYNYYYNY has its two N at 2 and 6
    // and six Y.
    EXPECT_THAT(kit::AnswerRecord::Load("M5")->Mistakes(), ElementsAre(2, 6));
    EXPECT_EQ(Prefs::GetInt("M5_True"), 6);
}

TEST_F(ClosingSections, NeverAnsweringGivesOneStarAndTheClockStandsWhilePaused) {
    Open(kAddition, "CommonGame");
    AwaitTurn();
    const double asked = engine::Time::Now();
    app->Key("back");
    app->Step(20);
    app->Key("back");
    app->StepUntil([&] { return app->Node("Canvas/game/mask")->Showing(); });
    // The 20 spent paused plus the 5 that the question allows. A clock that ran on during the
    // pause would close the question sooner.
    EXPECT_NEAR(engine::Time::Now() - asked, 25, 0.3);

    EXPECT_EQ(PlayQuiz(""), 1);
    EXPECT_EQ(kit::AnswerRecord::Load("M5")->Mistakes().size(), 8u);
}

TEST_F(ClosingSections, TheReviewAsksTheMissedQuestionsAsTheyWereUntilEachIsRight) {
    Open(kAddition, "CommonGame");
    PlayQuiz("YYNYYYNY");
    Await("CommonGameResult");
    const kit::AnswerRecord record = *kit::AnswerRecord::Load("M5");
    // Throws away what the quiz said, so that the exact list below holds the review's speech
    // alone.
    app->TakeSaid();

    // The places of the two N in the pattern. Two wrong answers in a row must bring the same
    // question back, with the left picture that the record holds.
    for (const int missed : {2, 6}) {
        Answer(false);
        Answer(false);
        EXPECT_THAT(PictureOn(0), testing::HasSubstr(record.left_sprite_name_list[missed]));
        Answer(true);
    }
    Await("ExpandingPart");
    // Four lines in all: each question is spoken once, although it is answered three times.
    EXPECT_THAT(app->TakeSaid(), ElementsAre(testing::HasSubstr("再试一次"), "哪个是加号？", "5加1等于几？",
                                             testing::StartsWith("你真棒")));
}

TEST_F(ClosingSections, TheReviewOfAMissingOrDamagedRecordGoesToItsSummary) {
    // The second record is valid JSON, but it has one answer for eight questions and none of the
    // other lists.
    for (const char* record : {"", R"({"answer_YesOrNo_list":[false]})"}) {
        Prefs::SetString("M5", record);
        Open(kAddition, "CommonGameResult");
        EXPECT_THAT(app->Texts(), Contains("我学会了"));
        Await("ExpandingPart");
    }
}

TEST_F(ClosingSections, TheSummaryPageShowsWhatWasMissedUntilRightIsPressed) {
    app->ReachMenu();
    // No quiz has been played yet, so there is nothing to sum up and the page must lead back to
    // the menu.
    app->LoadScene("QuizSummary");
    Await("RootScene");

    Open(kAddition, "CommonGame");
    PlayQuiz("YYNYYYYY");
    app->LoadScene("QuizSummary");
    app->Key("ok");
    app->Key("right");
    // The two keys pressed right after loading must not send the page away: the missed question is
    // still there long afterwards.
    app->Step(60);
    EXPECT_THAT(app->Texts(), Contains("哪个是加号？"));
    app->Key("right");
    app->Step(6);
    EXPECT_FALSE(app->Node("Canvas/summary/0/0/tick")->Showing());
    EXPECT_TRUE(app->Node("Canvas/summary/0/2/tick")->Showing());
    Await("RootScene");
}

TEST_F(ClosingSections, APhoneThatOpensTheExtensionPageIsToldTheUnit) {
    // Differs from the unit opened next, so the reply "5" below shows that the phone is told the
    // open unit, index 4 counted from one.
    Prefs::SetInt("IP_Index", 7);
    Open(kAddition, "ExpandingPart");
    EXPECT_THAT(players::PicturesOn(app->Node("Canvas/invitation/code")), testing::SizeIs(1));

    players::Phone phone(*app);
    EXPECT_THAT(phone.Request("").body, testing::HasSubstr("extension.js"));
    EXPECT_EQ(phone.Request("pull").body, R"(["5"])");
}

class EveryUnitsClose : public ClosingSections, public testing::WithParamInterface<int> {};

TEST_P(EveryUnitsClose, HasAllItsContentAndLeadsToTheMenuWithThreeStars) {
    const int unit = GetParam() - 1;
    app->ReachMenu();
    app->Step(1);
    // Drops what the menu said, because the quiz's lines are counted below.
    app->TakeSaid();
    Open(unit, "CommonGame");
    EXPECT_EQ(PlayQuiz("YYYYYYYY"), 3);
    EXPECT_EQ(app->TakeSaid().size(), 1u + kit::kQuizQuestions) << "the opening and every question";

    Await("CommonGameResult");
    EXPECT_EQ(players::PicturesOn(app->Node("Canvas/summary/slots/2/picture")).size(), 1u);

    Await("ExpandingPart");
    EXPECT_TRUE(app->Node("Canvas/frames/2")->Showing());
    Await("NextEpisode");
    app->TakeSaid();
    Await("RootScene");
    EXPECT_THAT(app->TakeSaid(), Contains(kit::LoadVoice(kit::CurrentUnit().PreviewVoice())->Words()));
    // The test's parameter counts from one and the stored key from zero: parameter 5 expects
    // {"4":3}. The doubled braces are literal ones to fmt.
    EXPECT_EQ(StoredStars(), fmt::format(R"({{"{}":3}})", unit));
}

// The end of Range is excluded, so this runs units 1 to 21. The parameter is the test's name
// suffix, which tells which unit failed.
INSTANTIATE_TEST_SUITE_P(, EveryUnitsClose, testing::Range(1, 22), testing::PrintToStringParamName());

}  // namespace
