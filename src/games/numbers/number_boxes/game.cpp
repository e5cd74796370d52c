// The porter calls a number; the box that bears it is loaded and driven away.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Banyungong_1_0 {

using namespace kit;

// Each question sets daan_index in InitView; the voice, the labels and the load all read it from
// there.
class BYG_Controller : public TimedQuiz {
public:
    std::vector<ClipPtr> _clip_tigan_list;            // the questions for 1 to 20
    Ref<Node> che_Image, che_start_pos, che_end_pos;  // the truck
    Ref<Node> empty_bed, load;
    Ref<Node> texiao;  // the celebration
    ClipPtr _clip_kache;

private:
    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::GameDriven);
        UseDeveloperKeys();
    }

    PhonePage Choices() override { return PhonePage::Numbers(BoxNumbers()); }

    // Shuffling the whole range puts each number in the list once, so questions taken from it by
    // ti_index do not repeat a number.
    void InitData() override { random_index_list_Now = Dice().Shuffled(BoxNumbers()); }

    // Besides clearing the labels, this undoes what DoTrue leaves behind: a box moved and hidden,
    // the load showing and the truck at its end position. InitView relies on that and calls it
    // first.
    void ClearForParent() override {
        for (const auto& box : Options()) {
            box->position = Vec2(0);
            box->Show();
            LabelOf(box).Set("");
        }
        load->Hide();
        empty_bed->Hide();
        che_Image->position = che_start_pos->position;
    }

    void InitView() override {
        ClearForParent();
        empty_bed->Show();
        // A number chosen by the parent takes precedence over the shuffled list.
        daan_index = parent_choice ? parent_choice->Number() : random_index_list_Now.at(ti_index);
        LabelOf(load).Set(daan_index);
        Label(Options(), DrawBoxes(Dice(), daan_index));
    }

    Task<> DelayQiPao() override { return CallNumberAfter(1); }
    Task<> AskAgain() override { return CallNumberAfter(0.4f); }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await PlayFor(_clip_dati, 2.5f);
        co_await CallNumberAfter(0);
        co_await Seconds(0.5);
    }

    Task<> CallNumberAfter(float seconds) {
        co_await Seconds(seconds);
        mascot->Trigger("talk");
        // The clips start at number 1 but the list starts at 0, so number 7 plays clip 6.
        co_await PlayFor(_clip_tigan_list.at(daan_index - 1), 4);
    }

    Task<> DoTrue(Ref<Node> box) override {
        _audio->Play(_clip_good);
        texiao->Reshow();
        mascot->Trigger("true");
        // The box travels to the load's place and only then is swapped for it. InitView has
        // already put the same number on the load, so the number stays in view.
        co_await MoveTo(box, load, 0.3f).With(Ease::Linear);
        box->Hide();
        empty_bed->Hide();
        load->Show();
        co_await Seconds(1);

        Animator& truck = che_Image->Get<Animator>();
        truck.SetBool("kaiche", true);
        _audio->Play(_clip_kache);
        co_await MoveTo(che_Image, che_end_pos, 2).With(Ease::Linear);
        // The truck's sound is cut off here, when the two-second drive ends, whatever its length.
        _audio->Stop();
        truck.SetBool("kaiche", false);
    }

    Task<> DoFalse(Ref<Node> box) override { return Refuse(box); }

    std::vector<int> random_index_list_Now;  // the numbers in the order of asking
};

COMPONENT(BYG_Controller, TimedQuiz) {
    FIELD(_clip_tigan_list);
    FIELD(che_Image);
    FIELD(che_start_pos);
    FIELD(che_end_pos);
    FIELD(empty_bed);
    FIELD(load);
    FIELD(texiao);
    FIELD(_clip_kache);
}

}  // namespace OTT_Banyungong_1_0
