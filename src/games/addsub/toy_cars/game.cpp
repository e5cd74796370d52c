// A toy car tows a sum that crosses ten, and drives home once it is solved. A parent may choose the car.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Huishouwanjuche_1_0 {

using namespace kit;

class HSWJC_Controller : public TimedQuiz {
public:
    Ref<Node> che_Image, che_start_pos, che_end_pos;  // the car with its trailer
    Ref<Image> car;
    Ref<Text> question, daan_text;
    /// The cars, and the names by which the phone knows them.
    std::vector<PicturePtr> wanjuche_sprite_list;
    std::vector<std::string> _path_blocks;
    Ref<Node> texiao;
    ClipPtr _clip_kache;  // the car leaving

private:
    void SetUp() override {
        UsePhone(Together::GameDriven);
        UseAskAgain();
        UseDeveloperKeys();
    }

    // The index of the choice is used on wanjuche_sprite_list, so both lists must name the cars in
    // the same order.
    PhonePage Choices() override { return PhonePage::PictureFiles("b4x6", "wanjuche", _path_blocks); }

    // DoTrue leaves the car at che_end_pos with one card lit and the answer showing. All of that
    // is undone here, and InitView calls it too, so a new question never starts from the end of
    // the last one.
    void ClearForParent() override {
        che_Image->position = che_start_pos->position;
        question->Set("");
        daan_text->Self()->Hide();
        Label(Options(), std::vector<std::string>(3));
        LightOnly(Options(), nullptr);
    }

    void InitView() override {
        ClearForParent();
        // A chosen car stays for every question. Otherwise the cars take turns: with three
        // pictures, ti_index 4 shows picture 4 % 3 = 1.
        car->picture =
            wanjuche_sprite_list.at(parent_choice ? parent_choice->index : ti_index % wanjuche_sprite_list.size());
        const Question drawn = DrawQuestion(Dice());
        daan_index = drawn.Answer();
        // For 8 and 5 without subtraction this reads "8+5=", and the 13 is left to daan_text.
        question->Set(fmt::format("{}{}{}=", drawn.left, drawn.subtract ? '-' : '+', drawn.right));
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(0, 20), 3));
    }

    Task<> DelayQiPao() override {
        // The text has been hidden since ClearForParent, so the question mark appears together
        // with the sound.
        Reveal(daan_text, "?");
        co_await PlayFor(_clip_ber, 0.5f);
    }

    Task<> Double_Model_DelayAudioChuTi() override {
        co_await PlayFor(_clip_dati, 2.5f);
        co_await DelayQiPao();
        co_await Seconds(0.5);
    }

    Task<> DoTrue(Ref<Node> card) override {
        texiao->Reshow();
        LightOnly(Options(), card);
        co_await PlayFor(_clip_good, 1.5f);
        Reveal(daan_text, daan_index);
        co_await PlayFor(_clip_ber, 1.5f);
        _audio->Play(_clip_kache);
        // The drive is awaited so that the sound of the car is stopped on arrival and not before.
        co_await MoveTo(che_Image, che_end_pos, 1).With(Ease::Linear);
        _audio->Stop();
        co_await Seconds(0.5);
    }

    Task<> DoFalse(Ref<Node> card) override { return Refuse(card); }
};

COMPONENT(HSWJC_Controller, TimedQuiz) {
    FIELD(che_Image);
    FIELD(che_start_pos);
    FIELD(che_end_pos);
    FIELD(car);
    FIELD(question);
    FIELD(daan_text);
    FIELD(wanjuche_sprite_list);
    FIELD(_path_blocks);
    FIELD(texiao);
    FIELD(_clip_kache);
}

}  // namespace OTT_Huishouwanjuche_1_0
