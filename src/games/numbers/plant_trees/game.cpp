// Plant a young tree in the spot that the voice names. Each of the five is named once.
#include "kit/kit.h"

namespace OTT_Yiqilaizhongshu_1_0 {

using namespace kit;

class GameLogic : public AwaitedFlow {
public:
    Ref<Node> tree;
    std::vector<ClipPtr> aus;  // the prompt of each spot

private:
    static constexpr int kUpperSpots = 2;

    void SetUp() override { UseAskAgain(); }

    void PrepareData() override { spots_ = Dice().Shuffled(Numbers(0, kQuestions - 1)); }

    Task<> Ask() override {
        tree->Show();
        return AskAgain();
    }

    Task<> AskAgain() override { return voice->PlayToEnd(aus.at(spots_[solved])); }

    std::vector<Ref<Node>> Targets() override {
        std::vector<Ref<Node>> rows = Options();
        rows.emplace(rows.begin() + kUpperSpots);
        return rows;
    }

    bool IsRight(int index) override { return index == spots_[solved]; }

    Task<> DoRight(int index) override {
        const Ref<Node> spot = Options()[index], planted = spot->Child("planted");
        const Vec2 home = tree->position;
        spot->Child("effect")->Reshow();
        anim->PlayState(kCheer);
        co_await voice->PlayToEnd(right);
        co_await JumpTo(tree, planted->WorldPosition(), 1, 1, 1);
        planted->Show();
        tree->Hide();
        tree->position = home;
    }

    Task<> DoWrong(int index) override { return Refuse(index); }
    Task<> BeforeHelp(int index) override { return Refuse(index); }

    /// In the order in which they are asked.
    std::vector<int> spots_;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(tree);
    FIELD(aus);
}

}  // namespace OTT_Yiqilaizhongshu_1_0
