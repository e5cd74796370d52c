// Which tree carries as many fruits as the card says? They are picked into the basket.
#include "kit/kit.h"
#include "question.h"

namespace QN_ZhaiGuoZi_1_0 {

using namespace kit;

// InitView hangs the fruit with the card hidden, DelayQiPao shows the card, and DoTrue empties the
// right tree. Both counts stay in counts_, by tree index, for IsRight to compare.
class GameCtrl : public TimedQuiz {
public:
    /// Each tree has a child "slots", with a fruit in each of its children.
    std::vector<PicturePtr> fruits;
    Ref<Node> card;
    Ref<Text> textNumber;
    Ref<Node> target;                 // the basket
    std::vector<ClipPtr> clipNumber;  // 1 to 13
    ClipPtr clipInToBasket;

private:
    void InitView() override {
        counts_ = DrawCounts(Dice());
        // The two counts always differ, so exactly one tree matches the card.
        daan_index = Dice().Pick(counts_);
        textNumber->Set(daan_index);
        card->Hide();
        const auto kinds = Dice().Sample(fruits, 2);
        for (const auto& tree : Options()) Hang(tree, kinds[tree->Index()], counts_[tree->Index()]);
    }

    void Hang(Ref<Node> tree, const PicturePtr& kind, int count) {
        // Shuffling the slots scatters the fruit, so equal counts need not look alike.
        for (const auto& slot : Dice().Shuffled(tree->Child("slots")->Children())) {
            const Ref<Node> fruit = slot->Child(0);
            // Pick leaves the fruit at the basket, so it has to go back to its slot.
            fruit->position = Vec2(0);
            fruit->Get<Image>().picture = kind;
            // With a count of 3, the first three shuffled slots show their fruit and the rest hide
            // it. A tree needs at least 13 slots to show the largest count.
            fruit->SetActive(count-- > 0);
        }
    }

    Task<> DelayQiPao() override {
        card->Show();
        co_await PlayFor(_clip_ber, 0.5f);
    }

    bool IsRight(Ref<Node> tree) override { return counts_[tree->Index()] == daan_index; }

    Task<> DoTrue(Ref<Node> tree) override {
        tree->Child("celebration")->Reshow();
        co_await PlayFor(_clip_good, 1);
        co_await PlayFor(clipNumber.at(daan_index - 1), 1);
        _audio->Play(_clip_ber);
        for (const auto& slot : tree->Child("slots")->Children()) {
            // Run does not wait, so all visible fruits drop together.
            if (slot->Child(0)->Active()) Run(Pick(slot->Child(0)));
        }
        // Each Pick takes 1.5 + 1 seconds, so the last fruit is in the basket before the praise.
        co_await Seconds(3);
        co_await Praise(3);
        if (ti_index == kQuestions - 1) card->Hide();
    }

    Task<> Pick(Ref<Node> fruit) {
        fruit->Get<Animator>().Trigger("drop");
        co_await Seconds(1.5);
        co_await MoveTo(fruit, target, 1);
        _audio->Play(clipInToBasket);
        fruit->Hide();
    }

    Task<> DoFalse(Ref<Node> tree) override {
        co_await TimedQuiz::DoFalse(tree);
        if (!NeedsHelp()) co_await Seconds(1);
    }

    std::vector<int> counts_;
};

COMPONENT(GameCtrl, TimedQuiz) {
    FIELD(fruits);
    FIELD(card);
    FIELD(textNumber);
    FIELD(target);
    FIELD(clipNumber);
    FIELD(clipInToBasket);
}

}  // namespace QN_ZhaiGuoZi_1_0
