// The dog's bone lies in the bucket that shows the sum.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Bangmangzhaoshuitong_1_0 {

using namespace kit;

// InitData fixes the order of the sums, and InitView takes the one at ti_index, so the list must
// be filled first.
class BMZST_Controller : public TimedQuiz {
public:
    Ref<Node> qipao_UI;  // the speech bubble
    Ref<Text> question, daan_Text;
    Ref<Node> bone, paws;

private:
    // Each sum from 1 to 9 occurs once, so none repeats within a pass through the list.
    void InitData() override { daan_index_list = Dice().Shuffled(Numbers(1, 9)); }

    void InitView() override {
        daan_index = daan_index_list.at(ti_index);
        const Question drawn = DrawQuestion(Dice(), daan_index);
        // The bubble stays hidden until DelayQiPao shows it; the bone, until a right answer.
        qipao_UI->Hide();
        bone->Hide();
        question->Set(drawn.addition.Text() + "=");
        daan_Text->Set("?");
        Label(Options(), drawn.options);
    }

    Task<> DelayQiPao() override {
        co_await Seconds(0.3);
        qipao_UI->Show();
        co_await PlayFor(_clip_ber, 1);
    }

    Task<> DoTrue(Ref<Node> bucket) override {
        Reveal(daan_Text, daan_index);
        // Starts one world unit above the bucket's own position.
        bone->SetWorldPosition(bucket->WorldPosition() + Vec2(0, 1));
        bone->Show();
        // Not awaited, so the bone jumps to the paws while the base class goes on with its own
        // part.
        Play(JumpTo(bone, paws->WorldPosition(), 2, 1, 0.9f));
        co_await TimedQuiz::DoTrue(bucket);
    }

    Task<> DoFalse(Ref<Node> bucket) override {
        co_await Seconds(0.4);
        co_await TimedQuiz::DoFalse(bucket);
    }

    std::vector<int> daan_index_list;  // the sums, in asking order
};

COMPONENT(BMZST_Controller, TimedQuiz) {
    FIELD(qipao_UI);
    FIELD(question);
    FIELD(daan_Text);
    FIELD(bone);
    FIELD(paws);
}

}  // namespace OTT_Bangmangzhaoshuitong_1_0
