/*
 * Checks that the drawn cards can complete a sentence, then plays the scene in three ways: alone,
 * with a parent on the phone, and in two variant scenes that treat the phone differently. The
 * scripts share one idea: a card is right if the sentence can still come true with it, which
 * serves for the first blank and the second alike. Taps and misses are built on the same test.
 */
#include "question.h"
#include "tests/players/scripts.h"

namespace OTT_FaSheHuoJian_1_0 {
namespace {

using namespace players;

TEST(RocketSentences, EverySentenceCanBeMadeTrueWithTheCardsOffered) {
    ForManyDraws([](Random& random) {
        const Sentence sentence = DrawSentence(random);
        const int count = random.Range(3, 5);
        // Counts the pairs of cards that work. A single first card may lead nowhere, but not all
        // of them.
        int ways = 0;
        for (int first : DrawFirstCards(random, sentence, count)) {
            const std::vector<int> cards = DrawSecondCards(random, sentence, first, count);
            ASSERT_TRUE(OffersOnce(cards, cards.at(0), count, 1, 10));
            for (int second : cards) {
                int blanks[3] = {};
                blanks[sentence.given_blank] = sentence.given;
                // BlankOf gives the places that the given number leaves free, in the order they
                // are filled.
                blanks[sentence.BlankOf(0)] = first;
                blanks[sentence.BlankOf(1)] = second;
                // Holds in both directions: the expected second card makes the sentence true, and
                // no other does. With 7 given as the total and 3 laid first, that is 4 alone.
                ASSERT_EQ(blanks[0] == blanks[1] + blanks[2], second == sentence.SecondAfter(first));
                ways += second == sentence.SecondAfter(first);
            }
        }
        ASSERT_GE(ways, 1);
    });
}

/// Whether the sentence can still come true with that card in the framed blank.
bool Fits(Player& child, Ref<Node> card) {
    // The numbers each blank could hold: the card's in the framed one, its own in a filled one,
    // and 1 to 10 in one still empty. The first blank is the total of the other two. For 7 = _ + _
    // with the first gap framed, a 3 fits because 4 can follow, but a 9 does not.
    std::vector<std::vector<int>> may_hold;
    for (const auto& blank : child.Find("blanks")->Children()) {
        const bool framed = Visible(blank->Child("frame"));
        may_hold.push_back(NumbersIn(TextOn(framed ? card : blank)));
        if (may_hold.back().empty()) may_hold.back() = kit::Numbers(1, 10);
    }
    for (int a : may_hold[1]) {
        for (int b : may_hold[2]) {
            if (std::ranges::count(may_hold[0], a + b)) return true;
        }
    }
    return false;
}

Ref<Node> FittingCard(Player& child) {
    return child.Option([&](Ref<Node> card) { return Fits(child, card); }, false);
}

// Call it once the first number is in place. With no other blank open, a card that does not fit is
// then plainly wrong.
void PickWrongSecond(Player& child) {
    child.AwaitTurn();
    child.Choose(child.Option([&](Ref<Node> card) { return !Fits(child, card); }, false));
}

const Game kGame = {.scene = "rocket_sentences",
                    .help = Help::EveryFourth,
                    .right = FittingCard,
                    .miss = [](Player& child) { child.Choose(FittingCard(child)), PickWrongSecond(child); },
                    .tap = [](Player& child) { return TextOn(FittingCard(child)); }};

TEST(RocketSentences, IsPlayedByFillingBothBlanks) { PlayAlone(kGame); }

TEST(RocketSentences, TheParentGivesTheFirstNumber) { PlayWithPhone(kGame); }

// Waits for the parent's turn, taps a number that can still lead to a true sentence, then waits
// for the child's. A fatal assertion leaves only this function, which is why callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void TapFirstNumber(Player& child) {
    ASSERT_TRUE(child.app.StepUntil([&] { return Visible(child.Find("tips")); }, 30));
    child.phone.Tap(kGame.tap(child));
    ASSERT_TRUE(child.AwaitTurn());
}

TEST(RocketSentences, TheFirstVariantIsPlayedAloneUntilAPhoneLoadsThePage) {
    Player child("RocketSentences1");
    ASSERT_TRUE(child.AwaitTurn());
    kGame.miss(child);
    ASSERT_TRUE(child.AwaitTurn());

    // From here on the parent gives the first number, so the child's key press below must leave
    // the blanks as they were.
    child.phone.Load();
    EXPECT_EQ(child.phone.Ops().size(), 3);
    const std::string sentence = TextOn(child.Find("blanks"));
    child.app.Key("ok");
    child.app.Step(1);
    child.Shot("6-parent");
    EXPECT_EQ(TextOn(child.Find("blanks")), sentence) << "the child took the parent's turn";
    ASSERT_NO_FATAL_FAILURE(TapFirstNumber(child));
    child.Choose(FittingCard(child));
    EXPECT_TRUE(child.app.StepUntil([&] { return child.app.Stars() == 1; }, 10));
}

TEST(RocketSentences, TheSecondVariantWaitsForAPhoneAndReloadsCostNoStar) {
    Player child("RocketSentences2");
    ASSERT_TRUE(child.AwaitTurn());
    EXPECT_EQ(child.app.Focus()->name, "switch");
    child.phone.Load();
    // After every miss the parent has to give a first number again.
    for (int tries = 1; tries <= 3; ++tries) {
        ASSERT_NO_FATAL_FAILURE(TapFirstNumber(child));
        PickWrongSecond(child);
    }
    for (int stars = 1; stars <= 5; ++stars) {
        ASSERT_NO_FATAL_FAILURE(TapFirstNumber(child));
        child.Choose(FittingCard(child));
        // Loads the page between the right card and its star, which must still be counted.
        child.phone.Load();
        ASSERT_TRUE(child.app.StepUntil([&] { return child.app.Stars() == stars; }, 10));
    }
    // Loads it once more after the last star, and the game must still reach its end.
    child.phone.Load();
    child.app.Step(4);
    child.Shot("5-finish");
    EXPECT_TRUE(child.app.StepUntil([&] { return child.Ended(); }, 20));
    EXPECT_THAT(child.Heard(), AllOf(Contains(testing::HasSubstr("再试试")), Contains(testing::HasSubstr("你真棒"))));
}

}  // namespace
}  // namespace OTT_FaSheHuoJian_1_0
