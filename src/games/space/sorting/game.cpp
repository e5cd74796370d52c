// A hungry bin names the rubbish that belongs in it, and swallows it.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Lajifenlei_1_0 {

using namespace kit;

// Goes through questions drawn beforehand, with `solved` as the index, and shows three items for
// each. The item asked for selects the bin's picture, the spoken wish and the right option, so
// `aus`, `sps` and `bins` must list the items in the same order.
class GameLogic : public AwaitedFlow {
public:
    /// One of each for every item: its question, its picture, and the bin that takes it.
    std::vector<ClipPtr> aus;
    std::vector<PicturePtr> sps, bins;
    Ref<Node> mouth;
    ClipPtr munch;

private:
    void SetUp() override { UseAskAgain(); }

    // The number of voices sets the number of items. There must be at least three, because the
    // questions for items 0 and 1 also show item 2.
    void PrepareData() override { questions_ = DrawQuestions(Dice(), static_cast<int>(aus.size())); }

    const Data& Pick() const { return questions_.at(solved); }

    Task<> Ask() override {
        anim->Self()->Get<Image>().picture = bins.at(Pick().item);
        const auto options = Options();
        for (size_t i = 0; i < options.size(); ++i) PictureOf(options[i]).picture = sps.at(Pick().list.at(i));
        Play(PopIn(options, 0.3f));
        co_await AskAgain();
    }

    Task<> AskAgain() override { return voice->PlayToEnd(aus.at(Pick().item)); }

    bool IsRight(int index) override { return Pick().list.at(index) == Pick().item; }

    Task<> DoRight(int index) override {
        const Ref<Node> tar = Options()[index];
        // The option itself flies to the mouth, so its place is kept for the next question.
        const Vec2 place = tar->position;
        voice->PlayOneShot(right);
        anim->Trigger("right");
        // Flight and shrinking share the same second, and the munching starts at 0.7, shortly
        // before the item arrives.
        co_await Sequence()
            .Append(MoveTo(tar, mouth, 1))
            .Join(ScaleTo(tar, 0, 1).With(Ease::InQuad))
            .Insert(0.7f, Tools::DOPlayAudio(voice, munch, 0));
        // The item has shrunk to nothing by now, so its jump back is not seen.
        tar->position = place;
    }

    Task<> DoWrong(int index) override { return Refuse(index); }
    Task<> BeforeHelp(int index) override { return Refuse(index); }

    std::vector<Data> questions_;
};

COMPONENT(GameLogic, AwaitedFlow) {
    FIELD(aus);
    FIELD(sps);
    FIELD(bins);
    FIELD(mouth);
    FIELD(munch);
}

}  // namespace OTT_Lajifenlei_1_0
