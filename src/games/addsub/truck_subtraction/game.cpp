// A truck waits for the crate that shows the difference. A parent may choose that difference.
#include "kit/kit.h"

namespace OTT_Yunshidazhan_1_0 {

using namespace kit;

class YSDZ_Controller : public TimedQuiz {
public:
    Ref<Node> che_Image, che_start_pos, che_end_pos;  // the truck
    Ref<Text> label;
    Ref<Node> texiao;
    ClipPtr _clip_kache;  // the truck leaving

private:
    void SetUp() override {
        UsePhone(Together::GameDriven);
        UseAskAgain();
        UseDeveloperKeys();
    }

    PhonePage Choices() override { return PhonePage::Numbers(Numbers(0, 20)); }

    // Brings back the truck that DoTrue drove off and empties the label and the crates. InitView
    // starts with it, so it must not depend on a drawn question.
    void ClearForParent() override {
        che_Image->position = che_start_pos->position;
        label->Set("");
        Label(Options(), std::vector<std::string>(3));
        LightOnly(Options(), nullptr);
    }

    void InitView() override {
        ClearForParent();
        // The difference comes first and the minuend is fitted to it, which lets a parent fix the
        // result. A drawn one is 0 to 19, as the upper bound is left out.
        daan_index = parent_choice ? parent_choice->Number() : Dice().Range(0, 20);
        const int minuend = MinuendWithoutBorrowing(Dice(), daan_index);
        // With difference 6 and minuend 9 the stem is "9-3=", shown as "9-3=?" until DoTrue turns
        // it into "9-3=6".
        stem_ = fmt::format("{}-{}=", minuend, minuend - daan_index);
        Reveal(label, stem_ + "?");
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(0, 19), 3));
    }

    Task<> DelayQiPao() override { co_await Seconds(0.3); }

    Task<> DoTrue(Ref<Node> crate) override {
        label->Set(stem_ + std::to_string(daan_index));
        co_await Seconds(0.4);
        texiao->Reshow();
        LightOnly(Options(), crate);
        co_await PlayFor(_clip_good, 1.3f);
        _audio->Play(_clip_kache);
        co_await MoveTo(che_Image, che_end_pos, 1).With(Ease::Linear);
        // The sound ends with the drive, however long the clip is.
        _audio->Stop();
        co_await Seconds(0.5);
    }

    Task<> DoFalse(Ref<Node> crate) override {
        co_await Seconds(0.4);
        co_await Refuse(crate);
    }

    // The sum up to its equals sign, kept from InitView for DoTrue.
    std::string stem_;
};

COMPONENT(YSDZ_Controller, TimedQuiz) {
    FIELD(che_Image);
    FIELD(che_start_pos);
    FIELD(che_end_pos);
    FIELD(label);
    FIELD(texiao);
    FIELD(_clip_kache);
}

}  // namespace OTT_Yunshidazhan_1_0
