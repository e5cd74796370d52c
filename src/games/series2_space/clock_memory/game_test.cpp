/*
 * Checks that a deal holds three pairs, then plays the scene with a Memory that notes each clock
 * while its card is face up. A callback on every frame fills the notes; NextCard chooses from
 * them, while TurnTwoThatDiffer looks under the cards.
 */
#include <map>

#include "engine/engine.h"
#include "question.h"
#include "tests/players/scripts.h"

namespace QN_Yuzhoushijianzhan_1_0 {
namespace {

using namespace players;

TEST(ClockMemory, EveryDealHasThreePairs) {
    ForManyDraws([](Random& random) {
        const std::vector<int> cards = Deal(random, kit::Numbers(1, 12));
        ASSERT_EQ(cards.size(), 6);
        for (int clock : cards) ASSERT_EQ(std::ranges::count(cards, clock), 2);
    });
}

bool FaceUp(Ref<Node> card) { return card->Child("picture")->Showing(); }

/// A child who forgets no clock that it has seen.
class Memory {
public:
    // With a card face up, looks for its partner; with none, returns one card of a known pair, and
    // the next call finds the other. Failing that, turns an unseen card. The empty check keeps two
    // unseen cards from passing as a pair.
    Ref<Node> NextCard(Player& child) {
        Watch(child);
        child.app.Step(0.3);
        const std::vector<Ref<Node>> cards = child.Options();
        const auto turned = std::ranges::find_if(cards, FaceUp);
        for (const auto& first : turned == cards.end() ? cards : std::vector{*turned}) {
            for (const auto& other : cards) {
                if (other != first && !Seen(first).empty() && Seen(other) == Seen(first)) return other;
            }
        }
        return child.Option([&](Ref<Node> card) { return Seen(card).empty(); }, false);
    }

    /// Begins with another card each time. Nobody can be sure to miss without a peep under the cards.
    void TurnTwoThatDiffer(Player& child) {
        Watch(child);
        const auto clock = [](Ref<Node> card) { return card->Child("picture")->Get<engine::Image>().picture; };
        const Ref<Node> first = child.Options().at(misses_++ % 6);
        child.Choose(first);
        child.Choose(first);  // which must not make a pair with itself
        child.Choose(child.Option([&](Ref<Node> card) { return clock(card) != clock(first); }, false));
        child.app.Step(0.6);
    }

private:
    // Registers the callback once. It holds `this`, so the Memory must outlive the frames that run
    // it.
    void Watch(Player& child) {
        if (std::exchange(watching_, true)) return;
        engine::AppOwner().EveryFrame([this, cards = child.Options()] {
            for (const auto& card : cards) {
                if (!card) return;
                // A found pair is hidden; forgetting it keeps an old clock from being matched
                // after a new deal.
                if (!card->Showing()) Seen(card).clear();
                if (!Visible(card->Child("picture"))) continue;
                Seen(card) = PictureOn(card);
                EXPECT_GT(card->Child("picture")->ToWorld().Determinant(), 0) << "a mirrored clock";
            }
        });
    }

    // Keyed by the parent's index, as each card has a parent of its own. An unseen card gets an
    // empty string.
    std::string& Seen(Ref<Node> card) { return clocks_[card->Parent()->Index()]; }

    std::map<int, std::string> clocks_;
    int misses_ = 0;
    bool watching_ = false;
};

TEST(ClockMemory, IsPlayedByRemembering) {
    Memory memory;
    PlayAlone({.scene = "clock_memory",
               .right = [&](Player& child) { return memory.NextCard(child); },
               .miss = [&](Player& child) { memory.TurnTwoThatDiffer(child); }});
}

}  // namespace
}  // namespace QN_Yuzhoushijianzhan_1_0
